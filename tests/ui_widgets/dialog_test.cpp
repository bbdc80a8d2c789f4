#include <gtest/gtest.h>

#include "tests/ui_widgets/frame.h"
#include "ui/widgets.h"

namespace {

// In a 1280 x 800 window the box is {460, 290, 360, 220}; cancel {480, 444, 150, 46},
// OK {650, 444, 150, 46}.
int dialog(Frame& f) {
    return ui::confirmDialog(f.ctx, "Quit?", "Progress is saved.", "OK", "No");
}

struct ClickCase {
    double x, y;
    int expected;
};

TEST(ConfirmDialog, ClickResults) {
    const ClickCase cases[] = {
        {700, 460, 1},   // OK
        {500, 460, -1},  // cancel
        {640, 460, 0},   // between the buttons
        {640, 350, 0},   // on the message
        {100, 100, -1},  // outside the box
        {820, 400, -1},  // right edge of the box is outside
    };
    for (const ClickCase& c : cases) {
        Frame f(1280, 800);
        f.release(c.x, c.y);
        EXPECT_EQ(dialog(f), c.expected) << c.x << "," << c.y;
        EXPECT_TRUE(f.ctx.clickTaken);
    }
}

TEST(ConfirmDialog, KeysDecideAndEscapeWins) {
    struct KeyCase {
        std::vector<int> keys;
        int expected;
    };
    const KeyCase cases[] = {
        {{13}, 1}, {{0x4000009E}, 1}, {{27}, -1}, {{13, 27}, -1}, {{27, 13}, -1}, {{32}, 0},
    };
    for (const KeyCase& c : cases) {
        Frame f(1280, 800);
        f.next().keys = c.keys;
        EXPECT_EQ(dialog(f), c.expected);
    }
}

TEST(ConfirmDialog, BlocksOnlyWidgetsDrawnAfterIt) {
    Frame f(1280, 800);
    const ui::Rect under{640, 440, 40, 40};
    f.release(660, 460);  // on the OK button and on the widget
    EXPECT_EQ(dialog(f), 1);
    EXPECT_FALSE(ui::plainButton(f.ctx, under, "x", false));

    f.release(660, 460);
    EXPECT_TRUE(ui::plainButton(f.ctx, under, "x", false));
    EXPECT_EQ(dialog(f), 0);

    f.next();
    EXPECT_EQ(dialog(f), 0);
}

TEST(ConfirmDialog, NarrowWindowShrinksTheBox) {
    Frame f(300, 600);
    // bw = 236: box {32, 190, 236, 220}; buttons 88 wide at y 344: cancel 52, OK 160.
    f.release(200, 360);
    EXPECT_EQ(dialog(f), 1);
    f.release(60, 360);
    EXPECT_EQ(dialog(f), -1);
    f.release(150, 360);
    EXPECT_EQ(dialog(f), 0);
}

}  // namespace
