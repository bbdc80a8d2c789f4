/*
 * Picks the cursor's next piece in two separate ways: cursorStep hands the rects to the shared
 * focus navigation and turns the id it gets back into a piece, while readingStep sorts a copy of
 * the targets and steps along it, wrapping at the ends.
 */
#include "ui/screens/playing_cursor.h"

#include <algorithm>
#include <cmath>

namespace ui::playing {

namespace {

// The place the cursor stood on, which may no longer be a target, such as a piece just placed.
constexpr FocusId kStart = ~FocusId{0};

// Shifted by one because id 0 stands for no focus, so a result of 0 turns back into piece -1.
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

int readingStep(const std::vector<CursorTarget>& targets, int from, int direction, double band,
                bool rtl) {
    if (targets.empty()) return -1;
    std::vector<CursorTarget> order = targets;
    auto row = [band](const CursorTarget& t) {
        // Rounding down keeps rows even above the origin: with band 100, a centre at -10 lies in
        // row -1, not 0.
        return band > 0 ? std::floor((t.rect.y + t.rect.h / 2) / band) : 0.0;
    };
    std::sort(order.begin(), order.end(), [&](const CursorTarget& a, const CursorTarget& b) {
        if (row(a) != row(b)) return row(a) < row(b);
        const double ax = a.rect.x + a.rect.w / 2, bx = b.rect.x + b.rect.w / 2;
        if (ax != bx) return rtl ? ax > bx : ax < bx;
        return a.piece < b.piece;
    });
    const int n = static_cast<int>(order.size());
    const auto at = std::find_if(order.begin(), order.end(),
                                 [from](const CursorTarget& t) { return t.piece == from; });
    if (at == order.end()) return order[direction > 0 ? 0 : n - 1].piece;
    const int i = static_cast<int>(at - order.begin());
    // The remainder keeps its sign in C++, hence the added n: backward from i = 0 among 5, (-1 +
    // 5) % 5 gives 4.
    return order[((i + (direction > 0 ? 1 : -1)) % n + n) % n].piece;
}

}  // namespace ui::playing
