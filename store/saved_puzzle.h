#pragma once

#include "core/puzzle.h"
#include "core/table.h"
#include "store/records.h"

// A puzzle in play as the store keeps it, and back. Stored games keep the board and the pieces
// in the logical pixels of the window they were played in, as older builds wrote them.
namespace store {

// Where the board lies in the window: its top-left corner and a table unit, in logical pixels.
struct BoardPlace {
    double x = 0;
    double y = 0;
    double unit = 0;
};

// The game in progress of `puzzle` with its board at `board`, laid out for a landscape or a
// portrait window.
SavedPuzzle snapshotOf(const core::Puzzle& puzzle, const BoardPlace& board, bool landscape);

// Puts a stored game back into `puzzle`, laid out on `table` with its board now at `board`:
// loose pieces keep their places by the board, unless the game was saved in a window of the
// other orientation, where they keep the places the new layout gave them. False, with nothing
// changed, when the save belongs to another puzzle.
bool restoreInto(core::Puzzle& puzzle, const SavedPuzzle& saved, const BoardPlace& board,
                 const core::Table& table, bool landscape);

}  // namespace store
