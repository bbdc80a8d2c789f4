// The fling shared by lists, the pan and the trays: smoothing while tracked, the decay of the
// glide and where it stops.
#include "ui/fling.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Fling, TrackingSmoothsTheMovementAndIgnoresFramesWithoutTime) {
    const struct {
        double before, movement, dt, after;
    } cases[] = {
        {0, 30, 0.1, 90},              // 0.3 x 30 / 0.1
        {90, 30, 0.1, 0.7 * 90 + 90},  // the old speed keeps 70 %
        {500, -10, 0.05, 350 - 60},
        {500, 30, 0, 500},  // a frame of no time says nothing of the speed
    };
    for (const auto& c : cases) {
        ui::Fling f{c.before};
        f.track(c.movement, c.dt);
        EXPECT_DOUBLE_EQ(f.velocity, c.after) << c.before << " " << c.movement << " " << c.dt;
    }
}

TEST(Fling, GlideMovesByTheSpeedThenDecaysAndStopsBelowTwenty) {
    const struct {
        double velocity, dt, step, after;
    } cases[] = {
        {600, 0.05, 30, 600 * std::exp(-0.3)},
        {-600, 0.05, -30, -600 * std::exp(-0.3)},
        {25, 0.05, 1.25, 0},  // 25 x e^-0.3 is 18.5: the glide stops
        {-25, 0.05, -1.25, 0},
        {600, 0, 0, 600},
    };
    for (const auto& c : cases) {
        ui::Fling f{c.velocity};
        EXPECT_TRUE(f.gliding());
        EXPECT_DOUBLE_EQ(f.glide(c.dt), c.step) << c.velocity << " " << c.dt;
        EXPECT_DOUBLE_EQ(f.velocity, c.after) << c.velocity << " " << c.dt;
    }
}

TEST(Fling, OnlyASpeedAboveOneUnitASecondGlides) {
    for (double v : {0.0, 1.0, -1.0, 0.5}) EXPECT_FALSE(ui::Fling{v}.gliding()) << v;
    for (double v : {1.5, -1.5, 20.0}) EXPECT_TRUE(ui::Fling{v}.gliding()) << v;
    ui::Fling f{400};
    f.stop();
    EXPECT_FALSE(f.gliding());
}

}  // namespace
