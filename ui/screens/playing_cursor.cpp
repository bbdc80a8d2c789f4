#include "ui/screens/playing_cursor.h"

namespace ui::playing {

namespace {

// The place the cursor stood on, which may no longer be a target, such as a piece just placed.
constexpr FocusId kStart = ~FocusId{0};

FocusId idOf(int piece) {
    return static_cast<FocusId>(piece) + 1;
}

}  // namespace

int cursorStep(const std::vector<CursorTarget>& targets, int from, const Rect& at, NavMove move) {
    if (targets.empty()) return from;
    std::vector<FocusItem> items;
    items.reserve(targets.size() + 1);
    for (const CursorTarget& t : targets) items.push_back(FocusItem{idOf(t.piece), t.rect});
    if (from < 0) return static_cast<int>(navigate(items, 0, move)) - 1;
    items.push_back(FocusItem{kStart, at});
    const FocusId to = navigate(items, kStart, move);
    return to == kStart ? from : static_cast<int>(to) - 1;
}

}  // namespace ui::playing
