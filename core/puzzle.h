#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/edges.h"
#include "core/modes.h"

namespace core {

// One piece; (x, y) is the top-left of its drawing box, the cell plus `pad` on every side.
struct Piece {
    int row = 0;
    int col = 0;
    std::string id;
    PieceEdges edges;
    double x = 0;
    double y = 0;
    bool placed = false;
    int rotation = 0;
    bool inTray = false;
    int z = 0;
};

// A free rectangle of the table beside the board.
struct Zone {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
};

// Where a piece was taken from: its tray, or a spot on the table whose top-left is kept in
// board sizes from the board's corner, the way a new layout moves the loose pieces.
struct Spot {
    bool inTray = false;
    double boardsX = 0;
    double boardsY = 0;
};

// One placement in the undo history: the piece and where it was taken from.
struct Placement {
    std::string id;
    Spot from;
};

// The whole state of one puzzle being played, in window logical pixels.
class Puzzle {
  public:
    // `aspect` is the picture's width over its height; 0 takes a level's from the catalogue.
    Puzzle(std::string levelId, int rows, int cols, double aspect = 0);

    void buildPieces();

    // Fits board, cells, bounds and zones to the view and arranges or rescales the pieces.
    void layout(double viewW, double viewH, double top, BoardLayout mode, double trayT);
    // The geometry part of `layout`; pieces are left alone.
    void computeZones(double viewW, double viewH, double top, BoardLayout mode, double trayT);
    void applyRotationMode(RotationMode mode);

    std::vector<Piece*> trayPieces();
    // The pieces in tray `side` (0 or 1): the first half of the whole tray order fills tray 0,
    // the rest tray 1, so a piece keeps its tray however many others have left.
    std::vector<Piece*> trayPieces(int side);
    void fillTray();
    void clearTray();
    void clampLoose();

    // Topmost piece whose box contains the point; tray pieces are never hit, nor the pieces
    // set aside while only the edge pieces are shown.
    Piece* hitTest(double px, double py, bool edgesOnly = false);
    // A corner or edge piece: its cell lies on the board's rim.
    bool isEdge(const Piece& piece) const;
    // While only the edge pieces are shown, the others not yet placed are set aside: neither
    // drawn nor taken, though they keep their places.
    bool setAside(const Piece& piece, bool edgesOnly) const;
    void bringToFront(Piece& piece);
    void targetOf(const Piece& piece, double& tx, double& ty) const;
    double snapThreshold() const;
    // The drawing box of every piece: its cell with pad on every side.
    double boxW() const { return cellW + 2 * pad; }
    double boxH() const { return cellH + 2 * pad; }
    // Notes where the piece is taken from, for undoing the placement its drop may make.
    void lift(const Piece& piece);
    // True when the piece snapped into its cell.
    bool drop(Piece& piece, BoardLayout layout);
    // Back into the trays, wherever it lies.
    void returnToTray(Piece& piece);
    void rotate(Piece& piece, RotationMode mode);
    // Takes the last placed piece off its cell and back to where it was taken from.
    bool undo();
    int placedCount() const;
    void scatter(int salt);
    void restart();

    int64_t elapsedMs = 0;
    std::string levelId;
    // The picture's width over its height as handed over; 0 when the catalogue's level gives it.
    double aspect = 0;
    int rows = 0;
    int cols = 0;
    uint32_t seed = 0;
    int shuffleSalt = 0;
    std::vector<Piece> pieces;
    std::vector<int> trayOrder;
    std::vector<Placement> undoStack;
    // Where the piece in hand was taken from.
    Placement taken;
    std::vector<Zone> zones;
    int nextZ = 1;
    double viewW = 0, viewH = 0;
    double boardX = 0, boardY = 0;
    double boardW = 0, boardH = 0;
    double cellW = 0, cellH = 0;
    double pad = 0;
    double minX = 0, maxX = 0;
    double minY = 0, maxY = 0;
    BoardLayout layoutMode = BoardLayout::ScrollTray;

  private:
    bool isLoose(const Piece& piece) const { return !piece.placed && !piece.inTray; }
    void clampPiece(Piece& piece) const;
    Spot spotOf(const Piece& piece) const;
    void putAt(Piece& piece, const Spot& spot);
};

// A view taller than wide is portrait; a square one counts as landscape. The table's zones,
// its turns and the saved orientation all follow this one rule.
bool isPortrait(double viewW, double viewH);

// 31-multiplier hash over the bytes of `text`; the seed of everything random in a puzzle.
uint32_t stringHash(const std::string& text);

// Degrees into 0..359.
int normalizeRotation(int degrees);

// The id of the piece cut at (row, col); saved games name their pieces by it.
std::string pieceId(int row, int col);

// A stored rotation as the nearest quarter turn in 0..270. A value that is not finite or lies
// beyond ten turns either way was never written by the game and counts as upright.
int savedRotation(double degrees);

// Into [lo, hi]; the lower bound wins when lo > hi.
double clampInto(double value, double lo, double hi);

}  // namespace core
