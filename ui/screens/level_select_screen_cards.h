// One summary per level for the level select screen, built from the solve records and the saved
// games: what is locked, solved, in progress (and how far) and suggested next.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "core/catalog.h"
#include "store/records.h"
#include "ui/widgets.h"

namespace ui {

// How far a game in progress has come.
struct ChipProgress {
    int placed = 0;
    int total = 0;
};

struct LevelCard {
    const core::Level* level = nullptr;
    bool locked = false;
    // The games in progress by the index of their difficulty in core::difficulties().
    std::map<int, ChipProgress> progress;
    std::set<int> solved;  // indices of the difficulties solved at least once
    int nextDifficulty = -1;
};

// A card per level of core::levels(), in that order. A level unlocks once the level before it
// has any solve record.
std::vector<LevelCard> buildLevelCards(const std::vector<store::SolveEntry>& solves,
                                       const std::vector<store::SavedPuzzle>& saved);

// How the chip of difficulty d is shown on the card.
ChipState chipState(const LevelCard& card, int d);

// The index of the difficulty with this grid, or -1.
int difficultyIndex(int rows, int cols);

}  // namespace ui
