#pragma once

#include <string>

#include "ui/types.h"

namespace app {

// The usage line printed for an unknown start screen name.
inline constexpr const char* kStartScreenUsage =
    "VOSTREL_SCREEN: menu levels playing gallery settings about licenses photos\n";

// The stack entry a "VOSTREL_SCREEN" name starts with; false for an unknown name.
// The playing screen uses level1 with the grid of the stored difficulty.
bool startScreenState(const std::string& name, int difficulty, ui::GameState& out);

// A playing screen cut into the photo grid "ROWSxCOLS" that VOSTREL_DEMO_GRID names instead of
// the stored difficulty's, for the benchmarks of large puzzles. False, the state kept, for a
// text that names no photo grid or a state that is not the playing screen.
bool applyDemoGrid(const char* text, ui::GameState& state);

}  // namespace app
