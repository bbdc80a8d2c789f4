// The one pan and zoom of a view without a window: the two transforms undo each other, a zoom
// about a point keeps the spot under it, centring, the wheel's zoom within its bounds, the pan
// kept in sight or filled, and the glide of a drag.
#include "ui/camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ui::Camera;

constexpr double kW = 1280, kH = 800;
const ui::Rect kWindow{0, 0, kW, kH};
const ui::Rect kBoard{300, 150, 680, 500};

TEST(Camera, WindowAndContentUnitsAreEachOthersInverse) {
    Camera v;
    v.zoom = 2.5;
    v.panX = -310;
    v.panY = 42;
    for (double x : {0.0, 123.5, 1280.0}) {
        EXPECT_NEAR(v.toContentX(v.toWindowX(x)), x, 1e-9) << x;
        EXPECT_NEAR(v.toContentY(v.toWindowY(x)), x, 1e-9) << x;
    }
    EXPECT_DOUBLE_EQ(v.toWindowX(100), 100 * 2.5 - 310);
    EXPECT_FALSE(v.atHome());
    v.reset();
    EXPECT_TRUE(v.atHome());
    EXPECT_EQ(v.toWindowX(77), 77);
}

TEST(Camera, ZoomAboutAPointKeepsItsSpotUnderIt) {
    for (double z : {0.4, 1.15, 2.0, 4.0}) {
        Camera v;
        v.zoom = 1.5;
        v.panX = -100;
        v.panY = -40;
        const double spotX = v.toContentX(500), spotY = v.toContentY(300);
        v.zoomAbout(500, 300, z);
        EXPECT_DOUBLE_EQ(v.zoom, z);
        EXPECT_NEAR(v.toContentX(500), spotX, 1e-9) << z;
        EXPECT_NEAR(v.toContentY(300), spotY, 1e-9) << z;
    }
    Camera whole;
    whole.zoomAbout(640, 400, 2);
    EXPECT_DOUBLE_EQ(whole.panX, -640);
    EXPECT_DOUBLE_EQ(whole.toContentY(400), 400);
}

TEST(Camera, CentreShowsTheContentInTheMiddleOfTheWindowAndStopsTheGlide) {
    const ui::Rect window{100, 50, 800, 600};
    for (double z : {0.5, 1.0, 3.0}) {
        Camera v;
        v.panVX.velocity = v.panVY.velocity = 300;
        v.centre(kBoard, window, z);
        EXPECT_EQ(v.zoom, z);
        EXPECT_NEAR(v.toWindowX(kBoard.x + kBoard.w / 2), 500, 1e-9) << z;
        EXPECT_NEAR(v.toWindowY(kBoard.y + kBoard.h / 2), 350, 1e-9) << z;
        EXPECT_FALSE(v.gliding());
    }
}

TEST(Camera, WheelZoomStepsByNotchesWithinItsBounds) {
    const struct {
        double zoom, steps, lo, hi, want;
    } cases[] = {
        {1, 1, 0.5, 4, 1.15}, {1, -1, 0.5, 4, 1 / 1.15}, {1, 2, 0.5, 4, 1.15 * 1.15},
        {3.9, 1, 0.5, 4, 4},  {0.55, -1, 0.5, 4, 0.5},   {2, 0, 0.5, 4, 2},
    };
    for (const auto& c : cases) {
        Camera v;
        v.zoom = c.zoom;
        EXPECT_NEAR(v.wheelZoom(c.steps, c.lo, c.hi), c.want, 1e-12) << c.zoom << " " << c.steps;
    }
}

TEST(Camera, KeepInSightKeepsEightyUnitsAndAClampedDirectionStopsGliding) {
    const struct {
        double zoom, panX, panY;
        double leftEdge, topEdge;  // where the board's left and top edges end up
        bool glideX, glideY;
    } cases[] = {
        {4, 5000, -100, kW - 80, 150 * 4 - 100, false, true},
        {4, -5000, 5000, 80 - 680 * 4, kH - 80, false, false},
        {4, -1000, -500, 300 * 4 - 1000, 150 * 4 - 500, true, true},
        // Below 100 % and at it the board may move about as well.
        {1, 30, 0, 330, 150, true, true},
        {0.5, -900, 0, 80 - 680 * 0.5, 75, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zoom << " " << c.panX << " " << c.panY);
        Camera v;
        v.zoom = c.zoom;
        v.panX = c.panX;
        v.panY = c.panY;
        v.panVX.velocity = v.panVY.velocity = 300;
        v.keepInSight(kBoard, kWindow, 80);
        EXPECT_NEAR(v.toWindowX(kBoard.x), c.leftEdge, 1e-9);
        EXPECT_NEAR(v.toWindowY(kBoard.y), c.topEdge, 1e-9);
        EXPECT_EQ(v.panVX.gliding(), c.glideX);
        EXPECT_EQ(v.panVY.gliding(), c.glideY);
    }
}

// A picture 1000 x 500 in a 1000 x 500 area: zoomed in twice it may not show more than a
// quarter of the area's size beyond an edge; smaller than the area it stays about its centre.
TEST(Camera, KeepFilledLetsTheEdgesInByAShareOfTheWindow) {
    const ui::Rect area{0, 0, 1000, 500};
    const ui::Rect picture{0, 0, 1000, 500};
    const struct {
        double zoom, panX, panY;
        double wantX, wantY;
        bool glideX, glideY;
    } cases[] = {
        {2, 400, -200, 250, -200, false, true}, {2, -5000, 5000, -1250, 125, false, false},
        {2, -100, 100, -100, 100, true, true},  {1, 300, -10, 250, -10, false, true},
        {0.5, 0, 0, 250, 125, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zoom << " " << c.panX << " " << c.panY);
        Camera v;
        v.zoom = c.zoom;
        v.panX = c.panX;
        v.panY = c.panY;
        v.panVX.velocity = v.panVY.velocity = 300;
        v.keepFilled(picture, area, 0.25);
        EXPECT_NEAR(v.panX, c.wantX, 1e-9);
        EXPECT_NEAR(v.panY, c.wantY, 1e-9);
        EXPECT_EQ(v.panVX.gliding(), c.glideX);
        EXPECT_EQ(v.panVY.gliding(), c.glideY);
    }
}

TEST(Camera, DragMovesThePanAndItsGlideCarriesOn) {
    Camera v;
    v.drag(30, -15, 0.1);
    EXPECT_DOUBLE_EQ(v.panX, 30);
    EXPECT_DOUBLE_EQ(v.panY, -15);
    EXPECT_TRUE(v.gliding());
    v.glide(0.1);
    EXPECT_DOUBLE_EQ(v.panX, 30 + 90 * 0.1);
    EXPECT_DOUBLE_EQ(v.panY, -15 - 45 * 0.1);
    v.stopGlide();
    EXPECT_FALSE(v.gliding());
    v.glide(0.1);
    EXPECT_DOUBLE_EQ(v.panX, 39);
}

}  // namespace
