#pragma once

#include <vector>

#include "js/json.h"
#include "store/own_photos.h"
#include "store/records.h"

// The JSON form of "saves.dat": the most recent game in progress under "current_puzzle" (where
// older builds read it), the other games under "other_puzzles", and the solve records.
namespace store {

// Reads the game in progress (only a complete one replaces `current`) and appends the solve
// records of `doc` to `solves` in file order.
void applySavesJson(const js::Value& doc, SavedPuzzle& current, std::vector<SolveEntry>& solves);

// Appends the valid games of "other_puzzles" to `others` in file order; a game that is not
// complete is dropped alone.
void applyOtherPuzzlesJson(const js::Value& doc, std::vector<SavedPuzzle>& others);

// "current_puzzle" only while `current.valid`; "other_puzzles" only when there are others;
// "solves_list" always; "own_photos" only when there are imported photos, so a file written
// before them is written back the same.
js::Value savesToJson(const SavedPuzzle& current, const std::vector<SolveEntry>& solves,
                      const std::vector<SavedPuzzle>& others = {},
                      const std::vector<OwnPhoto>& photos = {});

}  // namespace store
