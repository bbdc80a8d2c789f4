// How the screens name a level to the player.
#pragma once

#include <string>

namespace ui {

// "Level 3".
std::string levelLabel(int number);

}  // namespace ui
