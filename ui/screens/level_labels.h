// How a level is named on screen, in the active language.
#pragma once

#include <cairo.h>

#include <string>

namespace ui {

// "Level 3": the level's name in titles and lists.
std::string levelLabel(int number);

// "LVL 3": the short name on the badge of a level's card.
std::string levelBadgeLabel(int number);

// The badge in the corner of a card, its top left at (x, y), wide enough for the label.
void drawLevelBadge(cairo_t* cr, double x, double y, int number);

}  // namespace ui
