#pragma once

#include "core/puzzle.h"
#include "store/records.h"

// A puzzle in play as the store keeps it, and back.
namespace store {

// The game in progress of `puzzle`, laid out for a landscape or a portrait window.
SavedPuzzle snapshotOf(const core::Puzzle& puzzle, bool landscape);

// Puts a stored game back into `puzzle`. False, with nothing changed, when the save belongs
// to another puzzle.
bool restoreInto(core::Puzzle& puzzle, const SavedPuzzle& saved, bool landscape);

}  // namespace store
