// The keyboard's cursor on the table, without a window: the loose pieces and tray slots it
// can stand on, and the one an arrow takes it to, scored as the menus' focus scores its
// controls.
#pragma once

#include <vector>

#include "ui/focus.h"
#include "ui/types.h"

namespace ui::playing {

// A piece the cursor can stand on, by its index in the puzzle, where the window shows it.
struct CursorTarget {
    int piece = -1;
    Rect rect;
};

// The piece `move` takes the cursor to from the window rect `at` it stood on: the nearest
// target that way, or `from` when there is none. Without a place to start from (from < 0),
// forward moves start at the first target and backward ones at the last.
int cursorStep(const std::vector<CursorTarget>& targets, int from, const Rect& at, NavMove move);

// The piece after `from` (direction +1) or before it (-1) in reading order: by the rows of
// height `band` their centres lie in, top to bottom, and within a row from where a line starts,
// the left or in a right-to-left language (rtl) the right; around from the last to the first.
// Judged on the targets' rects in table units, so the order holds at any zoom. Not standing on
// one of them, the cursor goes to the first forward and to the last backward; -1 without any.
int readingStep(const std::vector<CursorTarget>& targets, int from, int direction, double band,
                bool rtl);

}  // namespace ui::playing
