// The playing screen's class, shared by the files that implement it (frame cycle, input,
// trays, header, drawing) and by its tests; nothing else includes it.
#pragma once

#include <SDL2/SDL.h>
#include <cairo.h>

#include <string>
#include <vector>

#include "core/catalog.h"
#include "core/puzzle.h"
#include "store/settings.h"
#include "ui/camera.h"
#include "ui/piece_atlas.h"
#include "ui/screens/playing_game.h"
#include "ui/screens/playing_lift.h"
#include "ui/screens/playing_tray_model.h"
#include "ui/still_compositor.h"
#include "ui/types.h"

namespace ui::playing {

// The header's picture, edge-piece and pause buttons, in this order from the left.
enum AidButton { kPictureAid = 0, kEdgesAid = 1, kPauseAid = 2 };
// The tool row's buttons, in this order from the left.
enum ToolButton { kUndoTool = 0, kShuffleTool, kRestartTool, kSpreadTool, kToolCount };

// 96 below a header with the tool row, 56 without.
double headerHeight(const store::Settings& s);

// The view's zoom range: out to where the whole table shows, in to four times 100 %.
inline constexpr double kMaxZoom = 4;
// The zoom up to which the photograph shows its own detail; beyond it, it is enlarged.
inline constexpr double kPhotoZoom = 2;
// Window units of the table that a pan always leaves in sight.
inline constexpr double kPanMargin = 80;

// One texture, or the part src of it (all of it when src is empty), as the GPU layer draws it:
// x, y are the top-left corner, or the centre when the texture is turned by angle degrees.
struct TableBlit {
    SDL_Texture* texture = nullptr;
    double x = 0, y = 0, w = 0, h = 0, angle = 0;
    double alpha = 1;
    SDL_Rect src{};
    bool operator==(const TableBlit& o) const {
        return texture == o.texture && x == o.x && y == o.y && w == o.w && h == o.h &&
               angle == o.angle && alpha == o.alpha && src.x == o.src.x && src.y == o.src.y &&
               src.w == o.src.w && src.h == o.src.h;
    }
};

// A scrolling tray as the GPU layer draws it: background, outline and the thumbnails, which
// are clipped to its inside.
struct TrayPaint {
    int index = 0;
    Rect rect;
    unsigned background = 0, border = 0;
    std::vector<TableBlit> thumbs;
    bool operator==(const TrayPaint& o) const {
        return index == o.index && rect.x == o.rect.x && rect.y == o.rect.y && rect.w == o.rect.w &&
               rect.h == o.rect.h && background == o.background && border == o.border &&
               thumbs == o.thumbs;
    }
};

// Everything on the table beneath the held piece, and the trays that stand still away from
// it, painted over the window background into one window-sized target. The texture cache's
// miss count is part of it: a texture painted anew may reuse a freed one's address.
struct StillLayer {
    std::vector<TableBlit> blits;
    std::vector<TrayPaint> trays;
    int w = 0, h = 0;
    unsigned background = 0;
    long cacheMisses = 0;
    bool operator==(const StillLayer& o) const {
        return blits == o.blits && trays == o.trays && w == o.w && h == o.h &&
               background == o.background && cacheMisses == o.cacheMisses;
    }
};

// State is public: the class is private to the screen's files and its tests.
// The game in play keeps its saves and solves in the program's store.
class StoreKeeper final : public GameKeeper {
  public:
    void save(const store::SavedPuzzle& saved) override;
    void clear(const std::string& levelId, int rows, int cols) override;
    void recordSolve(const std::string& levelId, int rows, int cols, int64_t elapsedMs) override;
};

class PlayingScreen : public Screen {
  public:
    PlayingScreen(const std::string& levelId, int rows, int cols);
    ~PlayingScreen() override;

    void update(Ctx& ctx) override;
    // Saves a changed game first, as when the screen is left, since the dialog may end the
    // game; the game pauses beneath it.
    bool makeRoomForDialog() override;
    // Just under the header, whose width its controls take.
    Rect noteBand(const Ctx& ctx) override {
        return {0, headerHeight(store::settings()) + 8, ctx.width, 56};
    }
    bool preparing() const override { return !piecesReady(); }
    // Pointer, wheel and keys on the table; true when the player left the screen.
    bool handleInput(Ctx& ctx, store::Settings& s);
    // The cursor's keys: the arrows, Space, R and Escape, which it takes out of the input.
    void handleCursorKeys(Ctx& ctx, store::Settings& s);
    // Page Up (-1) and Page Down (+1): the cursor to a tray's previous or next page, or to the
    // previous or next loose piece on the table.
    void stepPieces(const Ctx& ctx, const store::Settings& s, int direction);
    // The trays' part of it: false when no open tray holds a piece.
    bool stepTrayPage(const Ctx& ctx, const store::Settings& s, int direction);
    // Pans the view, away from 100 %, to keep the carried piece or the cursor's piece in sight.
    void revealCursor(const Ctx& ctx, const store::Settings& s);
    // The ring around the cursor's piece or slot, while it shows.
    void drawCursor(Ctx& ctx);
    // Header row(s) and their buttons; true when the player left the screen.
    bool drawHeader(Ctx& ctx, store::Settings& s);
    // Lays out the two scrolling trays at their scroll: their rects, the slots in view and the
    // scroll bars.
    void layTrays(const Ctx& ctx, const store::Settings& s);
    // One frame of the trays' glide, and what the GPU layer draws of those not folded.
    std::vector<TrayPaint> trayPaints(Ctx& ctx, const store::Settings& s);
    // The trays' scroll bars and fold tabs, over everything the GPU layer draws.
    void drawTrayControls(Ctx& ctx, const store::Settings& s);

    StoreKeeper keeper;  // before the game, which saves through it until its last save
    PlayingGame game;
    bool initialised = false;
    double now = 0;
    // This frame's ctx.time, from its start.
    double frameTime = 0;
    // When the last join was made and the pieces along its seams, which glow a moment.
    double joinedAt = -1;
    std::vector<int> joinSeam;
    double hintStart = -1;
    // The piece under the pointer since a press, and whether it is carried: until it is let
    // go the game keeps it where it was, and the screen draws it at (heldX, heldY).
    core::Piece* held = nullptr;
    bool dragging = false;
    double heldX = 0, heldY = 0;
    // The carried piece standing off the table, drawn live above it.
    Lift lift;
    bool spaceDown = false;
    bool panning = false;
    // Where the pointer holds the piece, from its box's top-left, in table units.
    double grabX = 0, grabY = 0;
    // How the window looks at the table laid out at 100 %.
    Camera view;
    core::Piece* trayCandidate = nullptr;
    int trayPress = -1;
    double pressX = 0, pressY = 0;
    TrayGesture trayGesture = TrayGesture::None;
    Tray tray[2];
    int lastPortrait = -1;
    double zoomControlsX = 1e9;
    // The still table of the last frame, and whether the target holds it: the target is painted
    // once the table stood still for a frame, so a table moving every frame is drawn directly.
    StillLayer still;
    bool stillPainted = false;
    // The picture, edge-piece and pause buttons as the last header drew them, and whether the
    // picture button is held since a press on it.
    Rect aidButtons[3];
    // The tool row's buttons as the last header drew them; empty without the row.
    Rect toolButtons[kToolCount];
    bool previewHeld = false;
    // The trays as the last frame drew them: a tray joins the still target once it looks the
    // same in two frames running.
    std::vector<TrayPaint> lastTrays;
    // The last frame found the stored copy of the imported photo unreadable: the table waits,
    // its clock stands still, and a card says so.
    bool photoGone = false;
    // The keyboard's cursor: the piece it stands on (-1 none) and where the window last showed
    // it, whether its ring shows (after keys, not after the mouse), whether the keys carry the
    // held piece, and whether this frame's keys moved the cursor or the carried piece.
    int cursor = -1;
    Rect cursorAt;
    bool cursorShown = false;
    bool keyCarry = false;
    bool cursorMoved = false;
    // The pieces as the table draws them: with their outlines, and without for joined pieces
    // when the settings hide those; and since when the first cut has been under way.
    PieceAtlas pieceImages[2];
    double cutSince = -1;
    // The pieces' detail over the display's, as the zoom last asked.
    double pieceDetail = 1;
    // The photograph is being decoded on a worker, as the last tableImage found.
    bool photoLoading = false;

    // Whether the pieces have been cut for the table: until then it waits, as under a dialog.
    bool piecesReady() const { return pieceImages[0].ready(); }
    // This frame's keys stepped the cursor to a piece that a game controller's pointer goes to.
    bool pointerFollows = false;

    // Table units to window units and back, through the frame at 100 % and the view.
    double toWindowX(double tableX) const { return view.toWindowX(game.frame.toWindowX(tableX)); }
    double toWindowY(double tableY) const { return view.toWindowY(game.frame.toWindowY(tableY)); }
    double toTableX(double windowX) const { return game.frame.toTableX(view.toContentX(windowX)); }
    double toTableY(double windowY) const { return game.frame.toTableY(view.toContentY(windowY)); }
    // Window units of one table unit.
    double unitOnScreen() const { return game.frame.unit * view.zoom; }
    // A table area in the window's units at 100 %.
    Rect atHome(const core::Area& area) const;
    // Where the puzzle's board lies in the window at 100 %.
    Rect boardRect() const;
    // The board and every loose piece on the table, in the window's units at 100 %.
    Rect tableRect() const;
    // The window below the header, where the table shows.
    Rect tableWindow(const Ctx& ctx, const store::Settings& s) const;
    // The zoom at which the whole table shows, never above 100 %.
    double fitZoom(const Ctx& ctx, const store::Settings& s) const;
    // The whole table in view.
    void zoomToFit(const Ctx& ctx, const store::Settings& s);
    // A zoom step from the buttons and keys, within fit .. kMaxZoom: above 100 % about the
    // board, below it about the whole table.
    void zoomStep(const Ctx& ctx, const store::Settings& s, double delta);
    // Carries out a move and plays what it asks to be heard.
    core::MoveResult play(const core::Move& move, const store::Settings& s);
    // The moves of one piece.
    core::MoveResult playOn(core::MoveKind kind, const core::Piece& piece,
                            const store::Settings& s);
    // Whether the photograph covers the board this frame: while its button or Tab is held.
    bool previewShown(const Ctx& ctx) const;
    // Saves a changed game and goes back to the menu; true, for the caller to return.
    bool leave(const Ctx& ctx, const store::Settings& s);
    // While photoGone, the card over the board that says so and offers to pick the photo
    // again; true when the player took it up and the photo picker opens, or left for the menu.
    bool drawPhotoGone(Ctx& ctx, const store::Settings& s);

  private:
    // The board, the pieces and the trays, all on the GPU layer or in the still target.
    void drawBoard(Ctx& ctx, const store::Settings& s, const std::vector<TrayPaint>& trays);
    // Draws blits in order: those before moving from the still target (painted when needed),
    // the rest directly. Returns the trays left to draw over them.
    std::vector<const TrayPaint*> drawTable(const std::vector<TableBlit>& blits, size_t moving,
                                            const std::vector<TrayPaint>& trays,
                                            const store::Settings& s);
    void drawRotationHint(Ctx& ctx, const store::Settings& s);
    void drawSolveAnimation(Ctx& ctx, const store::Settings& s);
    // The outlines of all pieces glowing at alpha, as the puzzle is solved.
    void drawSolveGlow(const store::Settings& s, double alpha) const;
    // The glow along the seams of the last join, fading out.
    void drawJoinGlow(Ctx& ctx, const store::Settings& s);
    void runDialog(Ctx& ctx, const store::Settings& s);
    // Takes a piece out of its tray onto the pointer and starts dragging it.
    void liftFromTray(core::Piece& piece, double mx, double my);
    void endTrayGesture();
    bool pointerOverTray(double x, double y) const {
        return tray[0].rect.contains(x, y) || tray[1].rect.contains(x, y);
    }
    // Lets go of the held piece: over a tray back into the trays, else dropped on the table.
    void dropHeld(store::Settings& s, bool overTray);
    // The wheel, a turn and a press on the trays.
    void handleTrayPress(Ctx& ctx, store::Settings& s);
    void handleTrayGesture(Ctx& ctx);
    // shielded: the pointer is over a tray or the header, where a press never reaches the table.
    void handleTableDrag(Ctx& ctx, store::Settings& s, bool shielded);
    void handlePan(Ctx& ctx, bool shielded);
    bool handleKeys(Ctx& ctx, store::Settings& s);
    void zoomControls(Ctx& ctx, const store::Settings& s, double x0);
    // The picture, edge-piece and pause buttons from x0 on.
    void playAids(Ctx& ctx, const store::Settings& s, double x0);
    // Their tooltips and the tool row's, over the whole header.
    void aidTooltips(Ctx& ctx);
    // A press on the picture button holds it, and the press goes no further.
    void holdPreview(Ctx& ctx);
    // While paused, the first click or key resumes. The veil takes the press (ui/claim.h), so
    // its release is no one else's either.
    void resumeOnInput(Ctx& ctx);
    // The table, its trays included, took this frame's press: nothing drawn over it did.
    static bool tableTookPress(const Input& in);
    // The faint photograph beneath the pieces, as the board's second blit.
    void addGhost(std::vector<TableBlit>& blits, cairo_surface_t* image,
                  const store::Settings& s) const;
    // The photograph over the board at alpha: fading in after the solve, or held up to look at.
    void drawPhoto(const PieceCut& cut, cairo_surface_t* image, double alpha) const;
    // The veil over the board while paused.
    void drawPauseVeil(Ctx& ctx, const store::Settings& s);
    // The photograph at the size the table shows it; null when it cannot be read.
    cairo_surface_t* tableImage(const PieceCut& cut);
    // Cuts the pieces for this frame's size on the worker, and uploads what it has painted.
    void cutPieces(Ctx& ctx, const PieceCut& cut, cairo_surface_t* image, const store::Settings& s);
    // The ring that shows how far a long cut has come.
    void drawCutProgress(Ctx& ctx, const store::Settings& s);
};

}  // namespace ui::playing
