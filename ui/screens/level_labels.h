// How a level is named on its card, in the active language; its name in titles and lists is
// levelLabel of the widgets.
#pragma once

#include <cairo.h>

#include <string>

#include "ui/text.h"
#include "ui/types.h"

namespace ui {

// "Level 3  ·  5×6" for the level and its grid, as the playing and the solved screen head
// themselves, "Beach  ·  5×6" for an imported photo (its name as platform::shownName shows
// it), or the id in place of the level when neither is known.
std::string levelTitle(const std::string& levelId, int rows, int cols);

// levelTitle for a line of style.maxWidth (style's size shrunk to no less than its minScale): an
// imported photo's name too long for it is cut, with "…", so that the grid stays in view.
std::string fittedLevelTitle(cairo_t* cr, const std::string& levelId, int rows, int cols,
                             const TextStyle& style);

// "LVL 3": the short name on the badge of a level's card.
std::string levelBadgeLabel(int number);

// The badge in the top corner of card where a line starts, the left one or in a right-to-left
// language the right one, 8 in from both edges and wide enough for the label.
void drawLevelBadge(cairo_t* cr, const Rect& card, int number);
// The same badge with an imported photo's name, shown as platform::shownName shows it and cut
// with "…" to no wider than the card less its insets.
void drawNameBadge(cairo_t* cr, const Rect& card, const std::string& name);

}  // namespace ui
