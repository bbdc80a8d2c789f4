#pragma once

#include <deque>

#include "store/file_notices.h"

namespace ui {

// The store's notices the menu shows, oldest first. It outlives the menu screen, which is
// built anew on every return to the menu: a notice the player left the menu before reading
// is shown again for the rest of its time.
struct NoticeQueue {
    std::deque<store::FileNotice> notices;
    double shownFor = 0;  // seconds the first notice has been on screen
};

}  // namespace ui
