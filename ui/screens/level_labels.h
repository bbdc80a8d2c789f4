// How a level is named on its card, in the active language; its name in titles and lists is
// levelLabel of the widgets.
#pragma once

#include <cairo.h>

#include <string>

namespace ui {

// "LVL 3": the short name on the badge of a level's card.
std::string levelBadgeLabel(int number);

// The badge in the corner of a card, its top left at (x, y), wide enough for the label.
void drawLevelBadge(cairo_t* cr, double x, double y, int number);

}  // namespace ui
