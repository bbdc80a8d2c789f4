#include "ui/icons.h"

#include <gtest/gtest.h>

#include "tests/support/frame.h"

namespace {

TEST(Icons, TrianglePointsItsWay) {
    // Size 40 around (100, 100): the tip reaches 20 out, the base 14 the other way.
    const struct {
        int direction;
        int tipX, tipY, backX, backY;
    } cases[] = {
        {0, 100, 83, 100, 117}, {1, 117, 100, 83, 100}, {2, 100, 117, 100, 83},
        {3, 83, 100, 117, 100}, {9, 83, 100, 117, 100},
    };
    for (const auto& c : cases) {
        Frame f(200, 200);
        ui::drawTriangleIcon(f.ctx.cr, 100, 100, 40, c.direction, 0xFFFFFF, 1);
        EXPECT_TRUE(f.inked(c.tipX, c.tipY)) << c.direction;
        EXPECT_FALSE(f.inked(c.backX, c.backY)) << c.direction;
        EXPECT_EQ(f.rgb(100, 100), 0xFFFFFF);
    }
}

TEST(Icons, LockHasADarkKeyholeInItsBody) {
    Frame f(200, 200);
    ui::drawLockIcon(f.ctx.cr, 100, 100, 100, 0xFFFFFF, 1);
    // Body {69, 89, 62, 50}; keyhole at its centre (100, 114).
    EXPECT_EQ(f.rgb(100, 114), 0x0E1320);
    EXPECT_EQ(f.rgb(75, 130), 0xFFFFFF);
    EXPECT_TRUE(f.inked(100, 67));   // top of the shackle, radius 19.84 above y 87
    EXPECT_FALSE(f.inked(100, 80));  // inside the shackle's arch
}

TEST(Icons, ClockAndShuffleStayInsideTheirBox) {
    Frame f(200, 200);
    ui::drawClockIcon(f.ctx.cr, 100, 100, 100, 0xFFFFFF, 1);
    EXPECT_TRUE(f.inked(100, 58));   // the ring at radius 42
    EXPECT_TRUE(f.inked(100, 85));   // the long hand
    EXPECT_FALSE(f.inked(80, 100));  // nothing left of the centre inside the ring
    int left = 0, right = 0;
    f.inkColumns(&left, &right);
    EXPECT_GE(left, 50);
    EXPECT_LE(right, 150);

    f.clear();
    ui::drawShuffleIcon(f.ctx.cr, 100, 100, 100, 0xFFFFFF, 1);
    f.inkColumns(&left, &right);
    EXPECT_GE(left, 44);
    EXPECT_LE(right, 145);
    EXPECT_TRUE(f.inked(100, 100));  // the curves cross at the centre
}

// The eye's pupil, the frame's empty middle and the gap between the pause bars tell them apart
// at a glance.
TEST(Icons, EyeFrameAndPauseShowTheirShapes) {
    Frame f(200, 200);
    ui::drawEyeIcon(f.ctx.cr, 100, 100, 100, 0xFFFFFF, 1);
    EXPECT_EQ(f.rgb(100, 100), 0xFFFFFF);  // the pupil
    EXPECT_TRUE(f.inked(100, 77));         // the upper lid, three quarters of 31 up
    EXPECT_FALSE(f.inked(100, 65));        // nothing above it
    EXPECT_FALSE(f.inked(56, 80));         // nor above the corner
    int left = 0, right = 0;
    f.inkColumns(&left, &right);
    EXPECT_GE(left, 44);  // the corners at 50 and 150, with half the line's width
    EXPECT_LE(right, 156);

    f.clear();
    ui::drawFrameIcon(f.ctx.cr, 100, 100, 90, 0xFFFFFF, 1);
    EXPECT_FALSE(f.inked(100, 100));       // the middle piece is missing
    EXPECT_EQ(f.rgb(70, 70), 0xFFFFFF);    // a corner piece
    EXPECT_EQ(f.rgb(100, 130), 0xFFFFFF);  // an edge piece

    f.clear();
    ui::drawPauseIcon(f.ctx.cr, 100, 100, 100, 0xFFFFFF, 1);
    EXPECT_FALSE(f.inked(100, 100));
    EXPECT_EQ(f.rgb(80, 100), 0xFFFFFF);
    EXPECT_EQ(f.rgb(120, 100), 0xFFFFFF);
    EXPECT_FALSE(f.inked(100, 45));
}

}  // namespace
