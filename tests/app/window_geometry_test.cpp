#include <SDL_video.h>
#include <gtest/gtest.h>

#include "app/window_geometry.h"

namespace {

constexpr int U = SDL_WINDOWPOS_UNDEFINED;

struct Case {
    const char* what;
    int storedX, storedY, storedW, storedH;
    bool sizeGiven;
    app::WindowBox area;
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
    const app::WindowBox got = app::windowGeometry(s, c.sizeGiven, c.area);
    EXPECT_EQ(got.x, c.want.x);
    EXPECT_EQ(got.y, c.want.y);
    EXPECT_EQ(got.w, c.want.w);
    EXPECT_EQ(got.h, c.want.h);
}

const app::WindowBox kFullHd{0, 0, 1920, 1080};

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowGeometry,
    ::testing::Values(
        Case{"never moved", -1, -1, 1280, 800, false, kFullHd, {U, U, 1280, 800}},
        Case{"x -1 alone", -1, 200, 1280, 800, false, kFullHd, {U, U, 1280, 800}},
        Case{"x far left", -10000, 200, 1280, 800, false, kFullHd, {U, U, 1280, 800}},
        Case{"y far up", 100, -10000, 1280, 800, false, kFullHd, {U, U, 1280, 800}},
        Case{"x -9999 usable", -9999, 200, 1280, 800, false, kFullHd, {0, 200, 1280, 800}},
        Case{"inside", 100, 200, 1280, 800, false, kFullHd, {100, 200, 1280, 800}},
        Case{"top edge", 100, 0, 1280, 800, false, kFullHd, {100, 30, 1280, 800}},
        Case{"too large", 50, 50, 4000, 3000, false, kFullHd, {20, 50, 1900, 1000}},
        Case{"off right and bottom", 1500, 900, 1280, 800, false, kFullHd, {640, 280, 1280, 800}},
        Case{"offset area", 0, 0, 1280, 800, false, {1920, 24, 1600, 876}, {1920, 54, 1280, 796}},
        Case{"given size", 100, 200, 3000, 2000, true, kFullHd, {U, U, 3000, 2000}},
        Case{"no area", 100, 5, 3000, 2000, false, {0, 0, 0, 0}, {100, 5, 3000, 2000}}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
