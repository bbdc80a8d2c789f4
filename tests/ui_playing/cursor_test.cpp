// The keyboard cursor's choice of the nearest piece that way, over a table of layouts.
#include "ui/screens/playing_cursor.h"

#include <gtest/gtest.h>

namespace {

using ui::NavMove;
using ui::Rect;
using ui::playing::cursorStep;
using ui::playing::CursorTarget;
using ui::playing::readingStep;

Rect box(double x, double y) {
    return Rect{x, y, 40, 40};
}

TEST(PlayingCursor, AnArrowGoesToTheNearestPieceThatWay) {
    // Three in a row, one below the first, one far down and to the right.
    const std::vector<CursorTarget> row = {
        {0, box(0, 0)}, {1, box(100, 0)}, {2, box(300, 0)}, {3, box(0, 100)}, {4, box(400, 400)}};
    // Two to the right: the nearer one lower, below the line, the other on it.
    const std::vector<CursorTarget> skew = {{0, box(0, 0)}, {1, box(100, 30)}, {2, box(200, 0)}};
    // A stack: a piece lying half over another.
    const std::vector<CursorTarget> stack = {{0, box(0, 0)}, {1, box(20, 0)}, {2, box(200, 0)}};
    const struct {
        const char* what;
        const std::vector<CursorTarget>* targets;
        int from;
        Rect at;
        NavMove move;
        int to;
    } cases[] = {
        {"right to the next in the row", &row, 0, box(0, 0), NavMove::Right, 1},
        {"right passes over none", &row, 1, box(100, 0), NavMove::Right, 2},
        {"left back", &row, 2, box(300, 0), NavMove::Left, 1},
        {"down to the one straight below", &row, 0, box(0, 0), NavMove::Down, 3},
        {"up from below", &row, 3, box(0, 100), NavMove::Up, 0},
        {"none above stays", &row, 1, box(100, 0), NavMove::Up, 1},
        {"down to the nearest below, off the line", &row, 2, box(300, 0), NavMove::Down, 3},
        {"right keeps to the line", &skew, 0, box(0, 0), NavMove::Right, 2},
        {"the one off the line lies below", &skew, 0, box(0, 0), NavMove::Down, 1},
        {"a piece lying half over goes by its centre", &stack, 0, box(0, 0), NavMove::Right, 1},
        {"and back", &stack, 1, box(20, 0), NavMove::Left, 0},
        {"from a piece gone, by where it stood", &row, 9, box(200, 0), NavMove::Right, 2},
        {"from a piece gone, left", &row, 9, box(200, 0), NavMove::Left, 1},
        {"from nowhere forward: the first", &row, -1, Rect{}, NavMove::Right, 0},
        {"from nowhere backward: the last", &row, -1, Rect{}, NavMove::Up, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cursorStep(*c.targets, c.from, c.at, c.move), c.to) << c.what;
    }
}

TEST(PlayingCursor, WithoutTargetsTheCursorStays) {
    EXPECT_EQ(cursorStep({}, 3, box(0, 0), NavMove::Right), 3);
    EXPECT_EQ(cursorStep({}, -1, Rect{}, NavMove::Left), -1);
}

TEST(PlayingCursor, PageStepsGoThroughThePiecesInReadingOrder) {
    // Rows 100 high: 3 and 1 in the first (1 a little lower, its centre still in the row), 0
    // and 2 in the second, 4 alone in the third; 5 lies exactly on 2.
    const std::vector<CursorTarget> table = {{0, box(50, 120)}, {1, box(200, 30)},
                                             {2, box(10, 110)}, {3, box(100, 0)},
                                             {4, box(0, 250)},  {5, box(10, 110)}};
    const struct {
        const char* what;
        int from, direction;
        bool rtl;
        int to;
    } cases[] = {
        {"on along the row", 3, 1, false, 1},
        {"from a row's end to the next row's start", 1, 1, false, 2},
        {"the same place: by number", 2, 1, false, 5},
        {"on to the lowest row", 0, 1, false, 4},
        {"from the last round to the first", 4, 1, false, 3},
        {"back from the first to the last", 3, -1, false, 4},
        {"back along the row", 0, -1, false, 5},
        {"back into the row above, its end", 2, -1, false, 1},
        {"not on a piece forward: the first", -1, 1, false, 3},
        {"a piece gone backward: the last", 9, -1, false, 4},
        {"right to left: a row from its right", 1, 1, true, 3},
        {"right to left: from a row's left end down", 3, 1, true, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readingStep(table, c.from, c.direction, 100, c.rtl), c.to) << c.what;
    }
    EXPECT_EQ(readingStep({}, 2, 1, 100, false), -1);
    EXPECT_EQ(readingStep({{7, box(0, 0)}}, 7, 1, 100, false), 7) << "one piece: it stays";
}

}  // namespace
