// A right-to-left language reads a layout from its right end. Layouts are worked out from the
// left once and placed with these: mirrored, a place stands as far from the right edge of the
// area that holds it as it stood from the left edge, and the order of everything in a row turns.
#pragma once

#include "ui/types.h"

namespace ui {

// x, counted from the left of within, where it stands in the reading direction.
inline double mirroredX(double x, const Rect& within, bool rtl) {
    return rtl ? 2 * within.x + within.w - x : x;
}

// r, laid out from the left of within, where it stands in the reading direction.
inline Rect mirrored(const Rect& r, const Rect& within, bool rtl) {
    return {mirroredX(r.x + (rtl ? r.w : 0), within, rtl), r.y, r.w, r.h};
}

// A text anchor (TextStyle::align) in the reading direction: a text that starts at a place
// ends there once the place is mirrored.
inline int mirroredAlign(int align, bool rtl) {
    return rtl ? 2 - align : align;
}

}  // namespace ui
