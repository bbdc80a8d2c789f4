#pragma once

#include <vector>

#include "js/json.h"
#include "store/records.h"

// The JSON form of "saves.dat": the game in progress and the solve records.
namespace store {

// Reads the game in progress (only a complete one replaces `current`) and appends the solve
// records of `doc` to `solves` in file order.
void applySavesJson(const js::Value& doc, SavedPuzzle& current, std::vector<SolveEntry>& solves);

// "current_puzzle" only while `current.valid`; "solves_list" always.
js::Value savesToJson(const SavedPuzzle& current, const std::vector<SolveEntry>& solves);

}  // namespace store
