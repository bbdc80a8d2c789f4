/*
 * Computes the picker's layout by arithmetic alone: pickGrid turns a window width into columns and
 * card sizes, from which the content height, card positions and visible range follow. Positions
 * and visible range both assume a first row kPickGap below the content's top, so they must change
 * together.
 */
#include "ui/screens/photo_picker_grid.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double kMinCardW = 150;
constexpr double kSideMargin = 20;

double rowStep(const PickGrid& grid) {
    return grid.cardH + kPickGap;
}

}  // namespace

double pickGridTop(double headerH, bool folderLine) {
    return headerH + kPickTabsTop + kPickTabH + 6 + (folderLine ? kPickFolderLineH : 0);
}

PickGrid pickGrid(double width, bool rtl) {
    PickGrid g;
    const double room = width - 2 * kSideMargin;
    // The last column needs no gap after it, hence the added one: width 800 leaves room 760, and
    // 774 / 164 gives 4 columns, each 179 wide.
    g.columns =
        std::max(2, static_cast<int>(std::floor((room + kPickGap) / (kMinCardW + kPickGap))));
    g.cardW = std::floor((room - (g.columns - 1) * kPickGap) / g.columns);
    // What the whole cards leave over is shared out on both sides.
    g.left = (width - g.columns * g.cardW - (g.columns - 1) * kPickGap) / 2;
    g.cardH = g.cardW + kPickNameH;
    g.rtl = rtl;
    return g;
}

double pickContentHeight(const PickGrid& grid, int count) {
    const int rows = (count + grid.columns - 1) / grid.columns;
    return rows * rowStep(grid) + kPickGap;
}

Rect pickCardRect(const PickGrid& grid, int k, double top, double scroll) {
    const int row = k / grid.columns;
    int column = k % grid.columns;
    if (grid.rtl) column = grid.columns - 1 - column;
    return {grid.left + column * (grid.cardW + kPickGap),
            top + kPickGap + row * rowStep(grid) - scroll, grid.cardW, grid.cardH};
}

void pickCardsInView(const PickGrid& grid, int count, double scroll, double viewH, int* first,
                     int* last) {
    const double step = rowStep(grid);
    // A row's lower gap counts as part of it; at scroll 0 the floor gives -1, hence the clamp.
    const int firstRow = std::max(0, static_cast<int>(std::floor((scroll - kPickGap) / step)));
    const int lastRow = static_cast<int>(std::floor((scroll + viewH - kPickGap) / step));
    *first = std::min(count, firstRow * grid.columns);
    *last = std::min(count, (lastRow + 1) * grid.columns);
}

}  // namespace ui
