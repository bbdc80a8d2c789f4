/*
 * Builds level names from the catalogue's number, falling back to the id: an unknown "abc" with 5
 * rows and 6 columns starts with "abc" and ends in "5×6".
 */
#include "ui/screens/level_label.h"

#include "core/catalog.h"
#include "ui/screens/licenses_screen_data.h"

namespace ui {

std::string levelLabel(int number) {
    return "Level " + std::to_string(number);
}

std::string levelTitle(const std::string& levelId, int rows, int cols) {
    const core::Level* level = core::levelById(levelId);
    const std::string name = level ? levelLabel(level->number) : levelId;
    return name + kDotSeparator + std::to_string(rows) + "\u00D7" + std::to_string(cols);
}

}  // namespace ui
