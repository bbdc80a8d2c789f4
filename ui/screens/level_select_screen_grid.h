// The card grid shared by the level select screen and the gallery: columns by window width,
// card sizes and card positions (mirrored in a right-to-left language), kept apart from the drawing
// so they can be checked without a window.
#pragma once

#include "ui/types.h"

namespace ui {

inline constexpr double kCardGap = 14;

struct CardGrid {
    int columns = 1;
    double cardW = 0;
    double thumbH = 0;
    double cardH = 0;
    double width = 0;  // the window's
    bool rtl = false;  // the first column on the right
};

// 4, 3, 2 or 1 columns from 1500, 1100 and 760 logical pixels of width on.
int cardColumns(double width);

// The grid for a width x height window whose cards have panelH units below the thumbnail.
CardGrid cardGrid(double width, double height, double panelH, bool rtl = false);

// Height of count cards in rows, with a gap above, between and below the rows.
double cardContentHeight(const CardGrid& grid, int count);

// Card k of a grid whose visible area starts at top, scrolled by scroll.
Rect cardRect(const CardGrid& grid, int k, double top, double scroll);

// False when the card lies wholly above or below the visible area from top to bottom.
bool cardVisible(const Rect& card, double top, double bottom);

}  // namespace ui
