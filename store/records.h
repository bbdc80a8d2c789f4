#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/modes.h"

namespace store {

// One piece of a game in progress.
struct SavedPiece {
    std::string id;
    double x = 0;
    double y = 0;
    bool placed = false;
    int rotation = 0;
    bool inTray = false;
    // The group it was joined into on the table; 0 alone.
    int group = 0;
};

// A game in progress; `valid` is false when none is stored.
struct SavedPuzzle {
    bool valid = false;
    std::string imageId;
    int rows = 0;
    int cols = 0;
    double boardW = 0;
    double boardH = 0;
    double boardX = 0;
    double boardY = 0;
    bool landscape = true;
    std::vector<SavedPiece> pieces;
    int64_t elapsedMs = 0;
    int64_t savedAt = 0;
    RotationMode rotationMode = RotationMode::Off;
    // Only the edge pieces were shown.
    bool edgesOnly = false;
};

// One solved puzzle.
struct SolveEntry {
    std::string id;
    std::string imageId;
    int rows = 0;
    int cols = 0;
    int64_t elapsedMs = 0;
    int64_t solvedAt = 0;
};

}  // namespace store
