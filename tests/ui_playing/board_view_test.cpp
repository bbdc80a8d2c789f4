// The table's view without a window: the two transforms undo each other, zoom steps centre
// the board within 1..4, the wheel's zoom keeps the spot under the pointer, and the pan keeps
// 80 units of the board in view.
#include "ui/screens/playing_board_view.h"

#include <gtest/gtest.h>

namespace {

using ui::playing::BoardView;

// At zoom 1 with no pan, this board's centre (300 + 680 / 2, 150 + 500 / 2) = (640, 400) is also
// the window's centre.
constexpr double kW = 1280, kH = 800;
const ui::Rect kBoard{300, 150, 680, 500};

TEST(BoardView, WindowAndPuzzleUnitsAreEachOthersInverse) {
    BoardView v;
    v.zoom = 2.5;
    v.panX = -310;
    v.panY = 42;
    for (double x : {0.0, 123.5, 1280.0}) {
        EXPECT_NEAR(v.toPuzzleX(v.toWindowX(x)), x, 1e-9) << x;
        EXPECT_NEAR(v.toPuzzleY(v.toWindowY(x)), x, 1e-9) << x;
    }
    // The round trips alone would also pass with a wrong but matching pair of transforms, so this
    // fixes the formula: scale first, then add the pan, here 250 - 310 = -60.
    EXPECT_DOUBLE_EQ(v.toWindowX(100), 100 * 2.5 - 310);
}

TEST(BoardView, ZoomStepsCentreTheBoardWithinOneToFour) {
    const struct {
        double zoom, delta, after;
        bool centred;
    } cases[] = {
        {1, 0.25, 1.25, true},   {3.9, 0.25, 4, true},
        {4, 0.25, 4, false},  // unchanged: the pan stays where it was
        {1.25, -0.25, 1, false}, {1, -0.25, 1, false},
    };
    for (const auto& c : cases) {
        BoardView v;
        v.zoom = c.zoom;
        // A pan that is neither zero nor centred shows whether the step replaced it or left it
        // alone.
        v.panX = v.panY = 7;
        v.zoomStep(c.delta, kW, kH, kBoard);
        EXPECT_DOUBLE_EQ(v.zoom, c.after) << c.zoom << " " << c.delta;
        if (c.centred) {
            EXPECT_NEAR(v.toWindowX(kBoard.x + kBoard.w / 2), kW / 2, 1e-9) << c.zoom;
            EXPECT_NEAR(v.toWindowY(kBoard.y + kBoard.h / 2), kH / 2, 1e-9) << c.zoom;
        } else if (c.after == 1 && c.zoom != 1) {
            // Coming back to zoom 1 must leave exactly no pan, hence no tolerance.
            EXPECT_EQ(v.panX, 0);
            EXPECT_EQ(v.panY, 0);
        } else {
            EXPECT_EQ(v.panX, 7);
        }
    }
}

// The pan has to make up for the change of scale. Window x 500 shows puzzle x (500 + 100) / 1.5 =
// 400, so at zoom 2 panX becomes 500 - 800 = -300. The 1.15 case zooms out from 1.5.
TEST(BoardView, ZoomAboutAPointKeepsItsSpotUnderIt) {
    for (double z : {1.15, 2.0, 4.0}) {
        BoardView v;
        v.zoom = 1.5;
        v.panX = -100;
        v.panY = -40;
        const double spotX = v.toPuzzleX(500), spotY = v.toPuzzleY(300);
        v.zoomAbout(500, 300, z);
        EXPECT_DOUBLE_EQ(v.zoom, z);
        EXPECT_NEAR(v.toPuzzleX(500), spotX, 1e-9) << z;
        EXPECT_NEAR(v.toPuzzleY(300), spotY, 1e-9) << z;
    }
    // From the unzoomed view, the pan is the point minus its scaled self: 640 - 640 * 2 = -640.
    BoardView whole;
    whole.zoomFromWhole(640, 400, 2);
    EXPECT_DOUBLE_EQ(whole.panX, -640);
    EXPECT_DOUBLE_EQ(whole.toPuzzleY(400), 400);
}

// The axes are limited separately. At zoom 4 the board is 2720 wide; a panX of -5000 would put its
// right edge at -1080, so it is pulled back to 80, which leaves the left edge at -2640.
TEST(BoardView, PanKeepsEightyUnitsOfTheBoardAndAClampedDirectionStopsGliding) {
    const struct {
        double panX, panY;
        double leftEdge, topEdge;  // where the board's left and top edges end up
        bool glideX, glideY;
    } cases[] = {
        {5000, -100, kW - 80, 150 * 4 - 100, false, true},
        {-5000, 5000, 80 - 680 * 4, kH - 80, false, false},
        {-1000, -500, 300 * 4 - 1000, 150 * 4 - 500, true, true},
    };
    for (const auto& c : cases) {
        BoardView v;
        v.zoom = 4;
        v.panX = c.panX;
        v.panY = c.panY;
        // Both directions start out gliding, so one found still afterwards was stopped by
        // limitPan.
        v.panVX.velocity = v.panVY.velocity = 300;
        v.limitPan(kBoard, kW, kH);
        EXPECT_NEAR(v.toWindowX(kBoard.x), c.leftEdge, 1e-9) << c.panX;
        EXPECT_NEAR(v.toWindowY(kBoard.y), c.topEdge, 1e-9) << c.panY;
        EXPECT_EQ(v.panVX.gliding(), c.glideX) << c.panX;
        EXPECT_EQ(v.panVY.gliding(), c.glideY) << c.panY;
    }
    // At zoom 1 the pan returns to 0, though 30 would still keep the board well in view.
    BoardView unzoomed;
    unzoomed.panX = 30;
    unzoomed.limitPan(kBoard, kW, kH);
    EXPECT_EQ(unzoomed.panX, 0);
}

// Moving 30 units in 0.1 s is 300 a second, but the glide starts at 90, so one drag frame passes
// on only 0.3 of its speed. The first glide step covers 90 * 0.1 = 9 units, and after stopGlide
// another adds nothing.
TEST(BoardView, DragMovesThePanAndItsGlideCarriesOn) {
    BoardView v;
    v.drag(30, -15, 0.1);
    EXPECT_DOUBLE_EQ(v.panX, 30);
    EXPECT_DOUBLE_EQ(v.panY, -15);
    v.glide(0.1);
    EXPECT_DOUBLE_EQ(v.panX, 30 + 90 * 0.1);
    EXPECT_DOUBLE_EQ(v.panY, -15 - 45 * 0.1);
    v.stopGlide();
    v.glide(0.1);
    EXPECT_DOUBLE_EQ(v.panX, 39);
}

}  // namespace
