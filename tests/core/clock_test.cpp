/*
 * Checks that adding a step to the clock keeps the result between zero and kMaxElapsedMs, even for
 * extreme or undefined input.
 */
#include "core/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

constexpr int64_t kMax = core::kMaxElapsedMs;

TEST(Clock, AddStaysWithinZeroAndTheBound) {
    const struct {
        int64_t elapsed;
        double step;
        int64_t sum;
    } cases[] = {
        {0, 16, 16},
        {65000, 0, 65000},
        {kMax - 5, 5, kMax},
        {kMax - 5, 16, kMax},
        {kMax, 1e300, kMax},
        {INT64_MAX, 16, kMax},
        {INT64_MAX, HUGE_VAL, kMax},
        {100, -200, 0},
        {INT64_MIN, -1e300, 0},
        {-5, 16, 11},
        {42, std::nan(""), 42},
    };
    // The bounds apply to the sum: -5 + 16 gives 11, while a NaN step leaves 42 alone.
    for (const auto& c : cases) {
        EXPECT_EQ(core::addToClock(c.elapsed, c.step), c.sum) << c.elapsed << " + " << c.step;
    }
}

}  // namespace
