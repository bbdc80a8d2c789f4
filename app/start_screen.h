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

}  // namespace app
