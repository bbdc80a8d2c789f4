/*
 * Plays pointer and wheel input into ui::applyScroll one frame at a time and checks the scroll
 * value, the fling after a release and whether a button below still gets its click. The caller
 * owns the scroll value; the context keeps the drag flag, the speed and the address of the value
 * that the fling belongs to. Within a frame applyScroll has to run before the widgets, so that it
 * can withhold from them the release that ends a drag.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/frame.h"
#include "ui/widgets.h"

namespace {

// With 1000 of content in a height of 300, the scroll value runs from 0 to 700.
const ui::Rect kArea{100, 100, 400, 300};
const ui::Rect kItem{100, 150, 400, 60};
constexpr double kContent = 1000;

// Presses at (200, 180), drags vertically by the given steps, then releases; returns
// whether the item under the pointer, which took the press, was activated by the release.
bool dragThenRelease(Frame& f, double* scroll, std::initializer_list<double> steps,
                     double content = kContent) {
    // The press lands in the middle of kItem, which stays in place while the value scrolls, so
    // short drags end on the item again.
    double y = 180;
    ui::Input& press = f.next();
    press.mouseX = 200;
    press.mouseY = y;
    press.mousePressed = press.mouseDown = true;
    ui::applyScroll(f.ctx, kArea, content, scroll);
    EXPECT_FALSE(ui::plainButton(f.ctx, kItem, "item", false));
    for (const double dy : steps) {
        y += dy;
        ui::Input& in = f.next();
        in.mouseX = 200;
        in.mouseY = y;
        in.mouseDown = true;
        // The position and the step are separate inputs and have to agree, as they would for a
        // real pointer.
        in.dy = dy;
        ui::applyScroll(f.ctx, kArea, content, scroll);
        EXPECT_FALSE(ui::plainButton(f.ctx, kItem, "item", false));
    }
    f.release(200, y);
    ui::applyScroll(f.ctx, kArea, content, scroll);
    return ui::plainButton(f.ctx, kItem, "item", false);
}

// What counts is the length of the path, not the distance from the start: -3, 3, -3, 3 ends where
// it began but adds up to 12. All three drags end inside the item, so leaving it cannot be the
// reason for a lost click.
TEST(Scroll, DragOfFivePixelsStillClicksSixDoesNot) {
    {
        Frame f(1280, 800);
        double scroll = 100;
        EXPECT_TRUE(dragThenRelease(f, &scroll, {-2, -3}));
    }
    {
        Frame f(1280, 800);
        double scroll = 100;
        EXPECT_FALSE(dragThenRelease(f, &scroll, {-3, 3, -3, 3}));  // distance counts both ways
    }
    {
        Frame f(1280, 800);
        double scroll = 100;
        EXPECT_FALSE(dragThenRelease(f, &scroll, {-6}));
    }
}

TEST(Scroll, DragMovesWithThePointerAndClamps) {
    Frame f(1280, 800);
    double scroll = 0;
    dragThenRelease(f, &scroll, {40});  // pulling down at the top stays at the top
    EXPECT_DOUBLE_EQ(scroll, 0);
    // Lets the second drag start from rest.
    f.ctx.scrollVelocity.velocity = 0;
    dragThenRelease(f, &scroll, {-300, -300, -300});
    EXPECT_DOUBLE_EQ(scroll, 700);  // content 1000 in an area 300 high
    // Reaching the end clears the speed, so no fling pushes on against it.
    EXPECT_DOUBLE_EQ(f.ctx.scrollVelocity.velocity, 0);
}

TEST(Scroll, WheelMovesSixtyPerNotchOnlyInside) {
    Frame f(1280, 800);
    double scroll = 200;
    ui::Input& in = f.next();
    in.mouseX = 200;
    in.mouseY = 200;
    in.wheel = 1;
    ui::applyScroll(f.ctx, kArea, kContent, &scroll);
    EXPECT_DOUBLE_EQ(scroll, 140);
    // The calls reuse one frame's input with a single field changed: two notches the other way add
    // 120, from 140 to 260.
    f.ctx.input.wheel = -2;
    ui::applyScroll(f.ctx, kArea, kContent, &scroll);
    EXPECT_DOUBLE_EQ(scroll, 260);
    // The area ends at x 500, so the wheel no longer counts.
    f.ctx.input.mouseX = 600;
    ui::applyScroll(f.ctx, kArea, kContent, &scroll);
    EXPECT_DOUBLE_EQ(scroll, 260);
}

// A stale value of 50, perhaps from longer content, is pulled back to 0 although the wheel asks
// for 180 more.
TEST(Scroll, ShortContentStaysAtTheTop) {
    Frame f(1280, 800);
    double scroll = 50;
    ui::Input& in = f.next();
    in.mouseX = 200;
    in.mouseY = 200;
    in.wheel = -3;
    ui::applyScroll(f.ctx, kArea, 250, &scroll);
    EXPECT_DOUBLE_EQ(scroll, 0);
    // Nothing to scroll, so no drag starts and even a long pull still clicks.
    EXPECT_TRUE(dragThenRelease(f, &scroll, {10, 10}, 250));
    EXPECT_FALSE(f.ctx.scrollDragging);
    EXPECT_DOUBLE_EQ(scroll, 0);
}

TEST(Scroll, DragStepFollowsThePointerAndSmoothsTheSpeed) {
    Frame f(1280, 800);
    double scroll = 100;
    ui::Input& press = f.next();
    press.mouseX = 200;
    press.mouseY = 200;
    press.mousePressed = press.mouseDown = true;
    ui::applyScroll(f.ctx, kArea, kContent, &scroll);
    EXPECT_TRUE(f.ctx.scrollDragging);

    ui::Input& step = f.next();
    step.mouseX = 200;
    step.mouseY = 900;  // a drag keeps following outside the area
    step.mouseDown = true;
    step.dy = -30;
    ui::applyScroll(f.ctx, kArea, kContent, &scroll);
    EXPECT_DOUBLE_EQ(scroll, 130);
    // 30 pixels in a frame of 1/60 second are 1800 a second, of which the smoothing takes 0.3 from
    // rest: 540.
    EXPECT_DOUBLE_EQ(f.ctx.scrollVelocity.velocity, 0.3 * 30 * 60);
    // The address names the owner of the coming fling.
    EXPECT_EQ(f.ctx.scrollTarget, &scroll);
    EXPECT_TRUE(ui::pointerTaken());

    f.ctx.dt = 0;  // no time passed: the speed is left as it was
    // The same step of -30 is applied again, so the value still moves; dividing it by a zero dt
    // would ruin the speed.
    ui::applyScroll(f.ctx, kArea, kContent, &scroll);
    EXPECT_DOUBLE_EQ(scroll, 160);
    EXPECT_DOUBLE_EQ(f.ctx.scrollVelocity.velocity, 0.3 * 30 * 60);
}

TEST(Scroll, FlingDecaysAndStopsBelowTwenty) {
    Frame f(1280, 800);
    double scroll = 100;
    // Without an owner the speed would move nothing, so the test sets both by hand.
    f.ctx.scrollTarget = &scroll;
    f.ctx.scrollVelocity.velocity = 600;
    f.next();
    f.ctx.dt = 0.05;
    // The value moves by the old speed first, 600 x 0.05 = 30, and only then does the speed decay.
    ui::applyScroll(f.ctx, kArea, kContent, &scroll);
    EXPECT_DOUBLE_EQ(scroll, 130);
    EXPECT_NEAR(f.ctx.scrollVelocity.velocity, 600 * std::exp(-0.3), 1e-9);

    f.ctx.scrollVelocity.velocity = 25;  // decays to 18.5 and stops
    ui::applyScroll(f.ctx, kArea, kContent, &scroll);
    EXPECT_DOUBLE_EQ(scroll, 131.25);
    EXPECT_DOUBLE_EQ(f.ctx.scrollVelocity.velocity, 0);
    ui::applyScroll(f.ctx, kArea, kContent, &scroll);
    EXPECT_DOUBLE_EQ(scroll, 131.25);
}

// In 0.1 seconds the fling would cover 500, from 350 to -150 or 850. The value is clamped and the
// speed dropped in the same call instead of fading while stuck at the end.
TEST(Scroll, FlingStopsAtOnceAtEitherEnd) {
    for (const double v : {-5000.0, 5000.0}) {
        Frame f(1280, 800);
        double scroll = 350;
        f.ctx.scrollTarget = &scroll;
        f.ctx.scrollVelocity.velocity = v;
        f.next();
        f.ctx.dt = 0.1;
        ui::applyScroll(f.ctx, kArea, kContent, &scroll);
        EXPECT_DOUBLE_EQ(scroll, v < 0 ? 0 : 700);
        EXPECT_DOUBLE_EQ(f.ctx.scrollVelocity.velocity, 0);
    }
}

TEST(Scroll, FlingBelongsToOneAreaAndHoldingStopsIt) {
    Frame f(1280, 800);
    double scroll = 100;
    double other = 100;
    f.ctx.scrollTarget = &scroll;
    f.ctx.scrollVelocity.velocity = 600;
    f.next();
    // Another area in the same frame must neither move with this fling nor use up its speed.
    ui::applyScroll(f.ctx, kArea, kContent, &other);
    EXPECT_DOUBLE_EQ(other, 100);
    EXPECT_DOUBLE_EQ(f.ctx.scrollVelocity.velocity, 600);

    ui::Input& hold = f.next();
    hold.mouseX = 700;  // holding the button anywhere stops the fling
    hold.mouseDown = true;
    ui::applyScroll(f.ctx, kArea, kContent, &scroll);
    EXPECT_DOUBLE_EQ(f.ctx.scrollVelocity.velocity, 0);
    EXPECT_DOUBLE_EQ(scroll, 100);
}

TEST(Scroll, ReleaseAfterAFastFlickKeepsMoving) {
    Frame f(1280, 800);
    double scroll = 100;
    // Each step is 1200 a second, so the smoothed speed climbs through 360 and 612 to about 788,
    // far above the 20 at which a glide ends.
    dragThenRelease(f, &scroll, {-20, -20, -20});
    EXPECT_FALSE(f.ctx.scrollDragging);
    EXPECT_GT(f.ctx.scrollVelocity.velocity, 20);
    const double before = scroll;
    f.next();
    ui::applyScroll(f.ctx, kArea, kContent, &scroll);
    EXPECT_GT(scroll, before);
}

TEST(Scroll, ScrollbarThumbFollowsTheScrollValue) {
    Frame f(1280, 800);
    // Track 292 long, thumb 300 * 292 / 1000 = 87.6 high, at x 492..496.
    ui::scrollbar(f.ctx, kArea, kContent, 0);
    EXPECT_TRUE(f.inked(494, 110));
    EXPECT_FALSE(f.inked(494, 300));
    f.clear();
    // At the far end the thumb covers y 308.4 to 396, against 104 to 191.6 at the start.
    ui::scrollbar(f.ctx, kArea, kContent, 700);
    EXPECT_FALSE(f.inked(494, 110));
    EXPECT_TRUE(f.inked(494, 390));
    f.clear();
    ui::scrollbar(f.ctx, kArea, 300, 0);
    int left = 0, right = 0;
    f.inkColumns(&left, &right);
    // Content that just fits draws no bar; without ink the right column stays below the left one.
    EXPECT_LT(right, left);
}

}  // namespace
