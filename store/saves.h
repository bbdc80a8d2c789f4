#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/records.h"
#include "store/settings.h"

// The games in progress, one per level and grid, and the solve records, handed to the writer of
// "saves.dat" on every change (store::flush() waits for it). Read them with
// store::currentPuzzle() (the most recent game), savedPuzzle(), savedPuzzles() and
// store::solves().
namespace store {

// At most this many games in progress are kept; past it the least recently saved is dropped.
constexpr size_t kMaxSavedPuzzles = 50;

// Stores `p` as the most recent game in progress (valid, stamped with the current time),
// replacing the stored game of its level and grid; a board value or piece coordinate that is
// not finite is stored as 0.
void savePuzzle(const SavedPuzzle& p);
// The game in progress of that level and grid; not valid when there is none.
const SavedPuzzle& savedPuzzle(const std::string& imageId, int rows, int cols);
// Every game in progress, the most recent first.
std::vector<SavedPuzzle> savedPuzzles();
// Forgets the game in progress of that level and grid; the next most recent becomes current.
void removePuzzle(const std::string& imageId, int rows, int cols);
// Forgets every game in progress.
void clearPuzzle();

// Adds a solve at the front of the list, which then keeps at most 200 records.
void recordSolve(const std::string& imageId, int rows, int cols, int64_t elapsedMs);
void clearSolves();

}  // namespace store
