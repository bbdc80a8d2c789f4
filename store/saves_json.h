#pragma once

#include <string>
#include <vector>

#include "js/json.h"
#include "store/own_photos.h"
#include "store/records.h"

// The JSON form of "saves.dat": the most recent game in progress under "current_puzzle" (where
// older builds read it), the names of the other games' files under "other_puzzle_files" (older
// builds kept the games themselves under "other_puzzles"), and the solve records.
namespace store {

// Reads the game in progress (only a complete one replaces `current`) and appends the solve
// records of `doc` to `solves` in file order.
void applySavesJson(const js::Value& doc, SavedPuzzle& current, std::vector<SolveEntry>& solves);

// Appends the valid games of "other_puzzles" to `others` in file order; a game that is not
// complete is dropped alone.
void applyOtherPuzzlesJson(const js::Value& doc, std::vector<SavedPuzzle>& others);

// The names under "other_puzzle_files" in file order; an entry that is no text is skipped.
std::vector<std::string> otherPuzzleFilesFromJson(const js::Value& doc);

// One game as "current_puzzle" holds it, which is also the whole text of a game's own file.
js::Value puzzleToJson(const SavedPuzzle& p);

// Replaces `out` by the game `v` when it is one the game can have written, with `valid` set;
// else says on the console why it is dropped and returns false.
bool validPuzzleFromJson(const js::Value& v, SavedPuzzle& out);

// The older builds' form: "current_puzzle" only while `current.valid`; "other_puzzles" only when
// there are others; "solves_list" always; "own_photos" only when there are imported photos, so a
// file written before them is written back the same.
js::Value savesToJson(const SavedPuzzle& current, const std::vector<SolveEntry>& solves,
                      const std::vector<SavedPuzzle>& others = {},
                      const std::vector<OwnPhoto>& photos = {});

// This build's form: savesToJson() without "other_puzzles", and "other_puzzle_files" only when
// there are other games.
js::Value savesIndexToJson(const SavedPuzzle& current, const std::vector<SolveEntry>& solves,
                           const std::vector<std::string>& otherFiles,
                           const std::vector<OwnPhoto>& photos);

}  // namespace store
