/*
 * Checks which points count as inside a rectangle, both for the rectangle itself and for the frame
 * context's hover test, and whether a key is found among a frame's keys.
 */
#include <gtest/gtest.h>

#include "ui/types.h"

namespace {

ui::Ctx ctxAt(double x, double y) {
    ui::Ctx ctx;
    ctx.input.mouseX = x;
    ctx.input.mouseY = y;
    return ctx;
}

TEST(Rect, LeftAndTopEdgesInsideRightAndBottomOutside) {
    // Spans x from 10 to 40 and y from 20 to 60, so x 39.999 is inside and x 40 is not.
    const ui::Rect r{10, 20, 30, 40};
    struct Case {
        double x, y;
        bool inside;
    } cases[] = {
        {10, 20, true},     {39.999, 59.999, true}, {40, 30, false}, {20, 60, false},
        {9.999, 30, false}, {20, 19.999, false},    {25, 40, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.contains(c.x, c.y), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(ctxAt(c.x, c.y).hover(r), c.inside) << c.x << "," << c.y;
    }
}

TEST(Input, HasKey) {
    ui::Input in;
    EXPECT_FALSE(in.hasKey(27));
    in.keys = {97, 27, 97};
    EXPECT_TRUE(in.hasKey(27));
    EXPECT_TRUE(in.hasKey(97));
    EXPECT_FALSE(in.hasKey(98));
}

}  // namespace
