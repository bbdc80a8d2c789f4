/*
 * Pure arithmetic from window size to card rectangles: cardGrid fixes the column count and sizes,
 * and cardContentHeight and cardRect read them from the same CardGrid, so scroll range and
 * positions agree.
 */
#include "ui/screens/level_select_screen_grid.h"

#include <algorithm>
#include <cmath>

#include "ui/mirror.h"

namespace ui {

int cardColumns(double width) {
    if (width >= 1500) return 4;
    if (width >= 1100) return 3;
    if (width >= 760) return 2;
    return 1;
}

CardGrid cardGrid(double width, double height, double panelH, bool rtl) {
    CardGrid g;
    g.columns = cardColumns(width);
    // At 1100 wide, three columns share 1100 - 40 - 28, which gives 344 each.
    g.cardW = (width - 40 - (g.columns - 1) * kCardGap) / g.columns;
    g.thumbH = std::round(std::min(height * 0.42, g.cardW / 1.5));
    g.cardH = g.thumbH + panelH;
    g.width = width;
    g.rtl = rtl;
    return g;
}

double cardContentHeight(const CardGrid& grid, int count) {
    // Rounds up: 7 cards in 3 columns take 3 rows.
    const int rows = (count + grid.columns - 1) / grid.columns;
    return rows * (grid.cardH + kCardGap) + kCardGap;
}

Rect cardRect(const CardGrid& grid, int k, double top, double scroll) {
    const int row = k / grid.columns;
    const int column = k % grid.columns;
    const Rect fromLeft{column * (grid.cardW + kCardGap) + 20,
                        row * (grid.cardH + kCardGap) + top + kCardGap - scroll, grid.cardW,
                        grid.cardH};
    return mirrored(fromLeft, {0, 0, grid.width, 0}, grid.rtl);
}

// A card that just touches an edge counts as visible.
bool cardVisible(const Rect& card, double top, double bottom) {
    return card.y + card.h >= top && card.y <= bottom;
}

}  // namespace ui
