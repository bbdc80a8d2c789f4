// How a level is named on its card, in the active language; its name in titles and lists is
// levelLabel of the widgets.
#pragma once

#include <cairo.h>

#include <string>

namespace ui {

// "Level 3  ·  5×6" for the level and its grid, as the playing and the solved screen head
// themselves, or the id in place of the level when the catalogue lacks it.
std::string levelTitle(const std::string& levelId, int rows, int cols);

// "LVL 3": the short name on the badge of a level's card.
std::string levelBadgeLabel(int number);

// The badge in the corner of a card, its top left at (x, y), wide enough for the label.
void drawLevelBadge(cairo_t* cr, double x, double y, int number);

}  // namespace ui
