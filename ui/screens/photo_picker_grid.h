// The photo picker's grid of square thumbnails with a name line under each: columns by
// window width, card positions (mirrored in a right-to-left language) and the cards in view,
// kept apart from the drawing so they can be checked without a window.
#pragma once

#include "ui/types.h"

namespace ui {

inline constexpr double kPickGap = 14;
inline constexpr double kPickNameH = 30;
// Below the header: the tab buttons, and on the gallery tab the line naming its folder.
inline constexpr double kPickTabsTop = 4;
inline constexpr double kPickTabH = 36;
inline constexpr double kPickFolderLineH = 24;

// The top of the grid's visible area under a header headerH high.
double pickGridTop(double headerH, bool folderLine);

struct PickGrid {
    int columns = 1;
    double left = 20;  // the first column's left edge
    double cardW = 0;  // also the thumbnail's side
    double cardH = 0;
    bool rtl = false;  // the first column on the right
};

// As many columns as cards of at least 150 logical pixels fit into width, at least two.
PickGrid pickGrid(double width, bool rtl);

// Height of count cards in rows, with a gap above, between and below the rows.
double pickContentHeight(const PickGrid& grid, int count);

// Card k of the grid whose visible area starts at top, scrolled by scroll.
Rect pickCardRect(const PickGrid& grid, int k, double top, double scroll);

// The cards from *first up to *last (exclusive) touch the visible area of height viewH.
void pickCardsInView(const PickGrid& grid, int count, double scroll, double viewH, int* first,
                     int* last);

}  // namespace ui
