#include "ui/screens/level_label.h"

namespace ui {

std::string levelLabel(int number) {
    return "Level " + std::to_string(number);
}

}  // namespace ui
