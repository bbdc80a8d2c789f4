#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/edges.h"
#include "core/modes.h"
#include "core/table.h"

namespace core {

// One piece; (x, y) is the top-left of its drawing box, the cell plus `pad` on every side, in
// table units.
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
    // The group it was joined into on the table; 0 alone.
    int group = 0;
};

// The whole state of one puzzle being played, in table units: a cell is one unit wide and the
// board's top-left corner is the origin. It knows nothing of a window; the view maps it.
class Puzzle {
  public:
    // `aspect` is the picture's width over its height; 0 takes a level's from the catalogue.
    Puzzle(std::string levelId, int rows, int cols, double aspect = 0);

    void buildPieces();

    // The board's width over its height: the picture's.
    double boardAspect() const;
    double boardW() const { return cols; }
    double boardH() const { return cols / boardAspect(); }
    double cellW() const { return 1; }
    double cellH() const { return boardH() / rows; }
    double pad() const;
    // The drawing box of every piece: its cell with pad on every side.
    double boxW() const { return cellW() + 2 * pad(); }
    double boxH() const { return cellH() + 2 * pad(); }
    void targetOf(const Piece& piece, double& tx, double& ty) const;
    double snapThreshold() const;
    // Whether a piece dropped with its box at (x, y), turned by rotation, snaps into its cell.
    bool snapsHome(const Piece& piece, double x, double y, int rotation) const;

    // Sets the pieces out for a new game on the table in the layout mode.
    void setOut(const Table& table, BoardLayout mode);
    // The view's table changed: the layout mode switched, or the window turned between
    // portrait and landscape. Loose pieces keep their places on the table unless the new
    // mode or the turned zones lay them out afresh, and stay within its bounds.
    void rearrange(const Table& table, BoardLayout mode, bool turned);
    // Keeps the loose pieces within the table's bounds and the room a spread opened.
    void keepOnTable(const Table& table);
    // Where loose pieces may lie: the table's bounds and the room a spread opened beyond them.
    Area reach(const Table& table) const;
    // Loose pieces found beyond the table's bounds (a spread game come back) keep the room
    // they lie in.
    void claimRoom(const Table& table);
    void applyRotationMode(RotationMode mode);

    std::vector<Piece*> trayPieces();
    // The pieces in tray `side` (0 or 1): the first half of the whole tray order fills tray 0,
    // the rest tray 1, so a piece keeps its tray however many others have left.
    std::vector<Piece*> trayPieces(int side);
    void fillTray();
    void clearTray();

    // Topmost piece whose box contains the point; tray pieces are never hit, nor the pieces
    // set aside while only the edge pieces are shown.
    Piece* hitTest(double px, double py);
    // Whether piece a lies above piece b (by index), as the hit test takes them: loose pieces
    // above placed ones, then the higher z, then the later index.
    bool liesAbove(int a, int b) const;
    // A corner or edge piece: its cell lies on the board's rim.
    bool isEdge(const Piece& piece) const;
    // While only the edge pieces are shown, the others not yet placed are set aside: neither
    // drawn nor taken, though they keep their places. A group holding an edge piece shows whole.
    bool setAside(const Piece& piece) const;
    // Notes which groups hold an edge piece; run whenever groups change.
    void noteGroups();
    int placedCount() const;
    bool solved() const;
    // Lays out the loose pieces on the table afresh; shuffles on with the salt added. Where
    // they do not fit beside the board without overlap they are spread out.
    void scatter(int salt, const Table& table);
    // Lays out the loose pieces on the table without overlap, on a table larger than the
    // view's where they need it.
    void spreadOut(const Table& table);
    void restart(const Table& table);
    // The box of every loose piece on the table, with the board; empty pieces add nothing.
    Area extent() const;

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
    int nextZ = 1;
    BoardLayout layoutMode = BoardLayout::ScrollTray;
    // Only the edge pieces are shown.
    bool edgesOnly = false;
    // The table beyond the view's bounds that a spread opened for its pieces.
    Area room;
    // Whether a drop joins pieces to their neighbours in the picture, and the id the next new
    // group takes.
    bool joining = false;
    int nextGroup = 1;
    // By group id: whether the group holds an edge piece.
    std::vector<char> edgeGroups;

  private:
    bool isLoose(const Piece& piece) const { return !piece.placed && !piece.inTray; }
    void clampPiece(Piece& piece, const Area& within) const;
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

// Whether the point lies within the piece's drawing box of w x h, turned as the piece is.
inline bool boxHolds(const Piece& piece, double w, double h, double px, double py) {
    double left = piece.x, top = piece.y;
    if (piece.rotation % 180 != 0) {
        left += (w - h) / 2;
        top += (h - w) / 2;
        std::swap(w, h);
    }
    return px >= left && px <= left + w && py >= top && py <= top + h;
}

// Into [lo, hi]; the lower bound wins when lo > hi.
double clampInto(double value, double lo, double hi);

}  // namespace core
