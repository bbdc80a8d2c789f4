#pragma once

#include <cstdint>
#include <string>

#include "store/records.h"
#include "store/settings.h"

// The game in progress and the solve records, handed to the writer of "saves.dat" on every
// change (store::flush() waits for it). Read them with store::currentPuzzle() and
// store::solves().
namespace store {

// Stores `p` as the game in progress (valid, stamped with the current time); a board value or
// piece coordinate that is not finite is stored as 0.
void savePuzzle(const SavedPuzzle& p);
void clearPuzzle();

// Adds a solve at the front of the list, which then keeps at most 200 records.
void recordSolve(const std::string& imageId, int rows, int cols, int64_t elapsedMs);
void clearSolves();

}  // namespace store
