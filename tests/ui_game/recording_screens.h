#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/types.h"

namespace testing_screens {

// One record per factory call: which screen and with what arguments.
struct Built {
    int kind;
    std::string levelId;
    int rows;
    int cols;
    long long elapsedMs;
};

// The factory handed to the stack under test: a recording screen for every known kind.
std::unique_ptr<ui::Screen> recordingScreen(const ui::GameState& state);

std::vector<Built>& built();
// Kinds of the screens destroyed so far, in order.
std::vector<int>& destroyed();
// Kinds of the screens whose update ran, in order.
std::vector<int>& updated();
// Number of recording screens alive right now.
int& alive();
// Largest number alive at once, to see that a new screen is built before the old one goes.
int& peakAlive();

}  // namespace testing_screens
