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

TEST(Ctx, OverlappingButtonsOnlyFirstClaimWins) {
    ui::Ctx ctx = ctxAt(15, 15);
    ctx.input.mouseReleased = true;
    EXPECT_TRUE(ctx.takeClick({0, 0, 20, 20}));
    EXPECT_TRUE(ctx.clickTaken);
    EXPECT_FALSE(ctx.takeClick({10, 10, 20, 20}));
}

TEST(Ctx, ClickNeedsReleaseInsideRect) {
    ui::Ctx pressOnly = ctxAt(5, 5);
    pressOnly.input.mousePressed = true;
    pressOnly.input.mouseDown = true;
    EXPECT_FALSE(pressOnly.takeClick({0, 0, 10, 10}));
    EXPECT_FALSE(pressOnly.clickTaken);

    ui::Ctx outside = ctxAt(50, 5);
    outside.input.mouseReleased = true;
    EXPECT_FALSE(outside.takeClick({0, 0, 10, 10}));
    EXPECT_FALSE(outside.clickTaken);
    EXPECT_TRUE(outside.takeClick({40, 0, 20, 10}));
}

TEST(Ctx, RightClickIgnoresClaimedLeftClick) {
    ui::Ctx ctx = ctxAt(5, 5);
    ctx.input.mouseReleased = true;
    ctx.input.rightPressed = true;
    ASSERT_TRUE(ctx.takeClick({0, 0, 10, 10}));
    EXPECT_TRUE(ctx.takeRightClick({0, 0, 10, 10}));
    EXPECT_TRUE(ctx.takeRightClick({0, 0, 10, 10}));
    EXPECT_FALSE(ctx.takeRightClick({20, 0, 10, 10}));

    ui::Ctx noPress = ctxAt(5, 5);
    EXPECT_FALSE(noPress.takeRightClick({0, 0, 10, 10}));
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
