/*
 * Checks how a stored window position and size are fitted into a display area, as a table of cases
 * run through one parameterized test. Each case fills a fresh settings object, passes it with the
 * area and frame extents to app::windowGeometry, and compares the four resulting numbers. No
 * window is opened, so the arithmetic is tested without a display.
 */
#include <SDL_video.h>
#include <gtest/gtest.h>

#include "app/window_geometry.h"

namespace {

// SDL chooses the position itself for this value. The cases expect it in both coordinates even if
// only one stored coordinate is unusable.
constexpr int U = SDL_WINDOWPOS_UNDEFINED;

struct Case {
    const char* what;
    // The position is the frame's outer corner, the size that of the inside, so the frame's
    // extents count on top of the size.
    int storedX, storedY, storedW, storedH;
    // When true, the size is kept even if it exceeds the area, and the stored position is dropped.
    bool sizeGiven;
    // With an all-zero area the stored values are expected back unchanged.
    app::WindowBox area;
    app::WindowFrame frame;
    app::WindowBox want;
};

class WindowGeometry : public ::testing::TestWithParam<Case> {};

TEST_P(WindowGeometry, FitsIntoArea) {
    const Case& c = GetParam();
    store::Settings s;
    s.windowX = c.storedX;
    s.windowY = c.storedY;
    s.windowW = c.storedW;
    s.windowH = c.storedH;
    const app::WindowBox got = app::windowGeometry(s, c.sizeGiven, c.area, c.frame);
    EXPECT_EQ(got.x, c.want.x);
    EXPECT_EQ(got.y, c.want.y);
    EXPECT_EQ(got.w, c.want.w);
    EXPECT_EQ(got.h, c.want.h);
}

const app::WindowBox kFullHd{0, 0, 1920, 1080};
const app::WindowFrame kNone{0, 0, 0, 0};
// A 40-pixel title bar and 4-pixel borders.
const app::WindowFrame kTitled{4, 40, 4, 4};

// With kTitled the frame adds 8 to the width and 44 to the height. A stored height of 1000 at y 80
// would end at 1124, so y becomes 1080 - 1044 = 36.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowGeometry,
    ::testing::Values(
        Case{"never moved", -1, -1, 1280, 800, false, kFullHd, kTitled, {U, U, 1280, 800}},
        Case{"x -1 alone", -1, 200, 1280, 800, false, kFullHd, kTitled, {U, U, 1280, 800}},
        Case{"x far left", -10000, 200, 1280, 800, false, kFullHd, kTitled, {U, U, 1280, 800}},
        Case{"y far up", 100, -10000, 1280, 800, false, kFullHd, kTitled, {U, U, 1280, 800}},
        Case{"x -9999 usable", -9999, 200, 1280, 800, false, kFullHd, kTitled, {0, 200, 1280, 800}},
        Case{"inside", 100, 200, 1280, 800, false, kFullHd, kTitled, {100, 200, 1280, 800}},
        Case{"at the top edge", 100, 0, 1280, 800, false, kFullHd, kTitled, {100, 0, 1280, 800}},
        Case{"above the area", 100, -20, 1280, 800, false, kFullHd, kTitled, {100, 0, 1280, 800}},
        // Its title bar made it 40 pixels taller than the display.
        Case{"full height with a title bar",
             10,
             80,
             1900,
             1000,
             false,
             kFullHd,
             kTitled,
             {10, 36, 1900, 1000}},
        Case{"full height without a frame",
             10,
             80,
             1900,
             1000,
             false,
             kFullHd,
             kNone,
             {10, 80, 1900, 1000}},
        Case{"too large", 50, 50, 4000, 3000, false, kFullHd, kTitled, {0, 0, 1912, 1036}},
        Case{"too large without a frame",
             50,
             50,
             4000,
             3000,
             false,
             kFullHd,
             kNone,
             {0, 0, 1920, 1080}},
        Case{"too large, never moved",
             -1,
             -1,
             4000,
             3000,
             false,
             kFullHd,
             kTitled,
             {U, U, 1912, 1036}},
        Case{"off right and bottom",
             1500,
             900,
             1280,
             800,
             false,
             kFullHd,
             kTitled,
             {632, 236, 1280, 800}},
        Case{"offset area",
             0,
             0,
             1280,
             800,
             false,
             {1920, 24, 1600, 876},
             kTitled,
             {1920, 24, 1280, 800}},
        Case{"left of an offset area",
             1700,
             500,
             1280,
             700,
             false,
             {1920, 24, 1600, 876},
             kTitled,
             {1920, 156, 1280, 700}},
        Case{"given size", 100, 200, 3000, 2000, true, kFullHd, kTitled, {U, U, 3000, 2000}},
        Case{"no area", 100, 5, 3000, 2000, false, {0, 0, 0, 0}, kTitled, {100, 5, 3000, 2000}}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string name = info.param.what;
        // GoogleTest accepts only letters, digits and underscores here, and names must stay unique
        // after the replacement: "x -1 alone" becomes "x__1_alone".
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
