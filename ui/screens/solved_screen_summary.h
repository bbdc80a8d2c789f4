// What the solved screen says about the solve: the best time of the level and grid, whether
// this solve set it, and the level to go on to.
#pragma once

#include <string>
#include <vector>

#include "core/catalog.h"
#include "store/records.h"

namespace ui {

struct SolvedSummary {
    // The best time of this level and grid, this solve included.
    long long bestMs = 0;
    // No earlier solve of this level and grid was as fast (the first one counts).
    bool newBest = false;
    // The next level when the level select would open it; null after the last level.
    const core::Level* next = nullptr;
};

// `solves` holds this solve (the playing screen records it before it hands over); it is
// the first record of this level, grid and time, and is not compared with itself.
SolvedSummary solvedSummary(const std::vector<store::SolveEntry>& solves,
                            const std::string& levelId, int rows, int cols, long long elapsedMs);

}  // namespace ui
