/*
 * Checks how many seconds app::ActivityClock counts as play for a table of window histories. Each
 * case gets its own clock, built at 0, is fed its turns in order through step(), and then compares
 * seconds() with the expected sum.
 */
#include <SDL_video.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/activity_clock.h"

namespace {

constexpr uint32_t kFocused = SDL_WINDOW_SHOWN | SDL_WINDOW_INPUT_FOCUS;
constexpr uint32_t kUnfocused = SDL_WINDOW_SHOWN;
// Lacks the focus bit as kUnfocused does, so the minimised bit alone must deny it the grace that a
// blur gets.
constexpr uint32_t kMinimised = SDL_WINDOW_SHOWN | SDL_WINDOW_MINIMIZED;
constexpr uint32_t kHidden = SDL_WINDOW_HIDDEN;

struct Turn {
    double now;
    uint32_t flags;
};

struct Case {
    const char* name;
    std::vector<Turn> turns;
    double expected;
};

// Each case starts at 0 with a focused window; the turns' flags hold from then on.
TEST(ActivityClock, CountsOnlyTimeTheWindowWasInPlay) {
    // A stretch is judged by the flags of the turn that began it. In the hidden case 0 to 2 counts
    // 2, the gap from 2 to 500 counts nothing although its closing turn is focused, and 500 to 501
    // adds 1, giving 3.
    const std::vector<Case> cases = {
        {"focused throughout", {{0, kFocused}, {1, kFocused}, {2.5, kFocused}}, 2.5},
        {"a blur shorter than the grace counts",
         {{0, kFocused}, {1, kUnfocused}, {2, kUnfocused}, {3, kFocused}, {4, kFocused}},
         4},
        {"a long blur counts its grace only",
         {{0, kFocused}, {1, kUnfocused}, {2, kUnfocused}, {11, kFocused}, {12, kFocused}},
         1 + app::kUnfocusedGraceSeconds + 1},
        {"one turn across a long blur counts the grace only",
         {{0, kFocused}, {1, kUnfocused}, {21, kFocused}},
         1 + app::kUnfocusedGraceSeconds},
        {"minimised time is not counted",
         {{0, kFocused}, {1, kMinimised}, {30, kMinimised}, {31, kFocused}, {32, kFocused}},
         2},
        {"the gap of a hidden window is not counted, even as one turn",
         {{0, kFocused}, {2, kHidden}, {500, kFocused}, {501, kFocused}},
         3},
        {"a clock going back adds nothing", {{0, kFocused}, {5, kFocused}, {4, kFocused}}, 5},
    };
    for (const Case& c : cases) {
        app::ActivityClock clock(0);
        for (const Turn& t : c.turns) clock.step(t.now, t.flags);
        EXPECT_DOUBLE_EQ(clock.seconds(), c.expected) << c.name;
    }
}

}  // namespace
