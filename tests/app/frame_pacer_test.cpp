#include <gtest/gtest.h>

#include <limits>

#include "app/frame_pacer.h"

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

// Draws the turns at the given times with nothing changing by itself; how many drew.
int drawnOf(app::FramePacer& pacer, std::initializer_list<double> turns) {
    int drawn = 0;
    for (double t : turns) {
        if (!pacer.drawsAt(t)) continue;
        pacer.drawn(kNever);
        ++drawn;
    }
    return drawn;
}

TEST(FramePacer, InputGetsItsFrameAndAFewAfterThenTheLoopSleeps) {
    app::FramePacer pacer;
    EXPECT_EQ(drawnOf(pacer, {0.0, 0.1, 0.2, 0.3, 0.4, 5.0}), 3) << "the first frames";
    EXPECT_FALSE(pacer.drawsAt(100.0));
    EXPECT_EQ(pacer.sleepMs(100.0, 100), 100);

    pacer.wake();
    EXPECT_TRUE(pacer.drawsAt(100.0)) << "input is drawn at once";
    EXPECT_EQ(pacer.sleepMs(100.0, 100), 0);
    EXPECT_EQ(drawnOf(pacer, {100.0, 100.1, 100.2, 100.3}), 3);
}

TEST(FramePacer, SleepsUntilThePictureChangesByItself) {
    app::FramePacer pacer;
    drawnOf(pacer, {0.0, 0.0, 0.0});
    pacer.drawn(10.5);
    struct Case {
        double now;
        bool draws;
        int sleepMs;
    };
    const Case cases[] = {
        {10.0, false, 100},    // longer waits are cut to the loop's longest sleep
        {10.4375, false, 63},  // wakes when the change is due, not before
        {10.4999, false, 1},   // never a busy turn of 0 ms before it
        {10.5, true, 0},      {11.0, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pacer.drawsAt(c.now), c.draws) << c.now;
        EXPECT_EQ(pacer.sleepMs(c.now, 100), c.sleepMs) << c.now;
    }
    pacer.drawn(11.0);
    EXPECT_TRUE(pacer.drawsAt(11.0)) << "something moving keeps drawing";
}

TEST(FramePacer, AFrameMovesThingsByTheTimeThatPassedExceptAWaitForInput) {
    app::FramePacer pacer;
    pacer.drawn(10.0 + 1.0 / 30);  // a drift asking for its next frame
    EXPECT_NEAR(pacer.frameStep(10.0 + 1.0 / 30, 10.0, true), 1.0 / 30, 1e-9)
        << "a sleep until the asked-for change is the drift's own time";
    EXPECT_NEAR(pacer.frameStep(10.01, 10.0, true), 0.01, 1e-9) << "input came first";
    EXPECT_DOUBLE_EQ(pacer.frameStep(13.0, 10.0, false), 0.1) << "a stall is cut";

    pacer.drawn(kNever);
    EXPECT_DOUBLE_EQ(pacer.frameStep(70.0, 10.0, true), 1.0 / 60)
        << "a minute's wait for input moves nothing";
    EXPECT_NEAR(pacer.frameStep(10.005, 10.0, true), 0.005, 1e-9);
}

}  // namespace
