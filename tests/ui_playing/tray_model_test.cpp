// A tray's scroll without a window: the wheel and the glide stay within the pieces, a drag
// never scrolls before the first slot, and reaching an end stops the glide.
#include "ui/screens/playing_tray_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ui::playing::kTraySlot;
using ui::playing::Tray;

TEST(TrayModel, WheelScrollsBySlotsWithinTheEndsAndEndsTheGlide) {
    const struct {
        double scroll, steps, maxScroll, after;
    } cases[] = {
        {0, -1, 416, kTraySlot}, {0, -100, 416, 416}, {416, 1, 416, 416 - kTraySlot},
        {50, 3, 416, 0},         {0, -1, 0, 0},
    };
    for (const auto& c : cases) {
        Tray t;
        t.scroll = c.scroll;
        t.velocity.velocity = 500;
        t.wheel(c.steps, c.maxScroll);
        EXPECT_DOUBLE_EQ(t.scroll, c.after) << c.scroll << " " << c.steps;
        EXPECT_FALSE(t.velocity.gliding());
    }
}

TEST(TrayModel, DragFollowsThePointerButNeverBeforeTheFirstSlot) {
    Tray t;
    t.drag(30, 0.1);
    EXPECT_DOUBLE_EQ(t.scroll, 30);
    EXPECT_DOUBLE_EQ(t.velocity.velocity, 90);
    t.drag(-50, 0.1);
    EXPECT_DOUBLE_EQ(t.scroll, 0);
    EXPECT_FALSE(t.velocity.gliding());
}

TEST(TrayModel, GlideCarriesOnUntilAnEndOrTheSpeedRunsOut) {
    const struct {
        double scroll, velocity, maxScroll, after;
        bool stillGliding;
    } cases[] = {
        {100, 600, 416, 130, true},   // 600 x 0.05 further on
        {400, 600, 416, 416, false},  // the end stops it
        {20, -600, 416, 0, false},    // and so does the start
        {100, 25, 416, 101.25, false},
        {500, 0, 416, 416, false},  // the end moved closer: held within it
    };
    for (const auto& c : cases) {
        Tray t;
        t.scroll = c.scroll;
        t.velocity.velocity = c.velocity;
        t.glide(0.05, c.maxScroll);
        EXPECT_DOUBLE_EQ(t.scroll, c.after) << c.scroll << " " << c.velocity;
        EXPECT_EQ(t.velocity.gliding(), c.stillGliding) << c.scroll << " " << c.velocity;
    }
}

}  // namespace
