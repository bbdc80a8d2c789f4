// One summary per level for the level select screen, built from the solve records and the saved
// game: what is locked, solved, in progress and suggested next.
#pragma once

#include <set>
#include <vector>

#include "core/catalog.h"
#include "store/records.h"
#include "ui/widgets.h"

namespace ui {

struct LevelCard {
    const core::Level* level = nullptr;
    bool locked = false;
    bool inProgress = false;
    int inProgressDifficulty = -1;  // index into core::difficulties(), -1 when none matches
    std::set<int> solved;           // indices of the difficulties solved at least once
    int nextDifficulty = -1;
};

// A card per level of core::levels(), in that order. A level unlocks once the level before it
// has any solve record.
std::vector<LevelCard> buildLevelCards(const std::vector<store::SolveEntry>& solves,
                                       const store::SavedPuzzle& saved);

// How the chip of difficulty d is shown on the card.
ChipState chipState(const LevelCard& card, int d);

// The index of the difficulty with this grid, or -1.
int difficultyIndex(int rows, int cols);

}  // namespace ui
