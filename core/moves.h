// Every change a player makes to a puzzle, as a value, and the one function that carries it
// out and keeps the history to take it back.
#pragma once

#include <cstdint>
#include <vector>

#include "core/puzzle.h"

namespace core {

enum class MoveKind {
    // A piece let go with its box's top-left at (x, y), its group with it: taken from a tray
    // or the table, it snaps into its cell when near it and upright, goes back into the
    // scrolling trays when let go alone away from the board there, and lies on the table
    // otherwise, joining the neighbours it meets while the puzzle joins pieces.
    Drop,
    ReturnToTray,
    Turn,
    ToggleEdgesOnly,
    Reshuffle,
    Restart,
    SpreadOut,
    Undo,
    Redo,
};

struct Move {
    MoveKind kind = MoveKind::Drop;
    // The piece's index in the puzzle's pieces, for the moves of one piece.
    int piece = -1;
    double x = 0;
    double y = 0;

    static Move drop(int piece, double x, double y) { return Move{MoveKind::Drop, piece, x, y}; }
    static Move onPiece(MoveKind kind, int piece) { return Move{kind, piece, 0, 0}; }
    static Move of(MoveKind kind) { return Move{kind, -1, 0, 0}; }
};

// What a move asks to be heard.
enum class Sound { None, Drop, Snap, Join, Click };

struct MoveResult {
    bool changed = false;
    // A piece went into its cell.
    bool snapped = false;
    // The drop joined pieces on the table; seam holds the pieces on both sides of each joined
    // edge.
    bool joined = false;
    std::vector<int> seam;
    Sound sound = Sound::None;
};

// One piece as a move left it.
struct PieceState {
    int index = 0;
    double x = 0, y = 0;
    bool placed = false;
    int rotation = 0;
    bool inTray = false;
    int z = 0;
    int group = 0;
};

// What a move changed, to take it back and to do it again.
struct Change {
    std::vector<PieceState> before, after;
    bool edgesOnlyBefore = false, edgesOnlyAfter = false;
    Area roomBefore, roomAfter;
    int saltBefore = 0, saltAfter = 0;
    // Only a restart takes the clock with it; every other move leaves the time played alone.
    bool clock = false;
    int64_t elapsedBefore = 0, elapsedAfter = 0;
};

// The moves that can be taken back, the last at the end, and those taken back, to do again.
class History {
  public:
    bool canUndo() const { return !done_.empty(); }
    bool canRedo() const { return !undone_.empty(); }
    size_t size() const { return done_.size(); }
    void clear();

  private:
    friend MoveResult apply(Puzzle&, History&, const Move&, const Table&, RotationMode);
    std::vector<Change> done_, undone_;
};

// The moves kept to take back.
inline constexpr size_t kUndoLimit = 50;

// Carries out the move on the puzzle laid out on the table, with pieces turned as the mode
// allows, and keeps it in the history. A move that changes nothing is not kept.
MoveResult apply(Puzzle& puzzle, History& history, const Move& move, const Table& table,
                 RotationMode rotation);

}  // namespace core
