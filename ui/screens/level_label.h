// How the screens name a level to the player.
#pragma once

#include <string>

namespace ui {

// "Level 3".
std::string levelLabel(int number);

// "Level 3  ·  5×6" for the level and its grid, as the playing and the solved screen head
// themselves, or the id in place of the level when the catalogue lacks it.
std::string levelTitle(const std::string& levelId, int rows, int cols);

}  // namespace ui
