#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "tests/support/screen_frame.h"
#include "ui/screens/solved_screen_view.h"
#include "ui/text.h"
#include "ui/widgets.h"

namespace {

constexpr int kW = 1200;
constexpr int kH = 800;
constexpr unsigned kRed = 0xFF0000;

// level1 is 2500 x 1667: in the 1200 x 634 area below the header it is fitted by height to
// about 913 x 609, centred on (600, 377).
TEST(SolvedScreen, ShowsThePhotographFittedIntoThePictureArea) {
    ScreenFrame s(kW, kH, ScreenFrame::Assets::Private);
    s.writePhoto("level1", 150, 100, kRed);
    ScreenFrame::open(ui::GameState{ui::Solved, "level1", 5, 6, 65000});
    s.next();
    s.run();
    EXPECT_EQ(s.gpuPixel(600, 388), kRed);
    EXPECT_EQ(s.gpuPixel(150, 80), kRed);
    EXPECT_EQ(s.gpuPixel(1050, 676), kRed);
    EXPECT_EQ(s.gpuPixel(125, 388), 0u);
    EXPECT_EQ(s.gpuPixel(1075, 388), 0u);
    EXPECT_EQ(s.gpuPixel(600, 70), 0u);
    EXPECT_EQ(s.gpuPixel(600, 686), 0u);

    // Zoomed in about a point near the right edge, that edge stays put and the left one moves
    // out of the window.
    for (int i = 0; i < 3; ++i) {
        ui::Input& in = s.next();
        in.mouseX = 1040;
        in.mouseY = 388;
        in.wheel = 1;
        s.run();
    }
    EXPECT_EQ(s.gpuPixel(1, 388), kRed);
    EXPECT_EQ(s.gpuPixel(1052, 388), kRed);
    EXPECT_EQ(s.gpuPixel(1075, 388), 0u);
}

// Ink columns of the credit line's band, 697 to 713, between the picture area and the button.
void creditInk(ScreenFrame& s, int* left, int* right) {
    s.inkColumns(left, right, 697, 713);
}

TEST(SolvedScreen, CreditLineUnderThePictureNamesThePhotographer) {
    ScreenFrame s(kW, kH, ScreenFrame::Assets::Private);
    s.writePhoto("level1", 150, 100, kRed);
    ScreenFrame::open(ui::GameState{ui::Solved, "level1", 5, 6, 65000});
    s.next();
    s.run();
    double w = 0;
    double h = 0;
    ui::measureText(s.ctx.cr, ui::solvedPhotoCredit("level1"),
                    ui::textStyle(11, false, ui::kMutedText), &w, &h);
    int left = 0;
    int right = 0;
    creditInk(s, &left, &right);
    EXPECT_NEAR(right - left + 1, w, 3);
    EXPECT_NEAR((left + right + 1) / 2.0, kW / 2.0, 2);

    ScreenFrame::open(ui::GameState{ui::Solved, "nowhere", 5, 6, 65000});
    s.next();
    s.run();
    creditInk(s, &left, &right);
    EXPECT_LT(right, left);
}

TEST(SolvedScreen, ZoomedPictureStaysOutOfTheHeaderAndTheButtonBand) {
    ScreenFrame s(kW, kH, ScreenFrame::Assets::Private);
    s.writePhoto("level1", 150, 100, kRed);
    ScreenFrame::open(ui::GameState{ui::Solved, "level1", 5, 6, 65000});
    for (int i = 0; i < 6; ++i) {
        ui::Input& in = s.next();
        in.mouseX = 600;
        in.mouseY = 388;
        in.wheel = 1;
        s.run();
    }
    EXPECT_EQ(s.gpuPixel(600, 61), kRed);
    EXPECT_EQ(s.gpuPixel(600, 692), kRed);
    EXPECT_EQ(s.gpuPixel(600, 58), 0u);
    EXPECT_EQ(s.gpuPixel(600, 697), 0u);  // the credit line's band
}

TEST(SolvedScreen, ContinueBackAndEscapeReturn) {
    ScreenFrame s(kW, kH, ScreenFrame::Assets::Private);
    ScreenFrame::open(ui::GameState{ui::Solved, "level1", 5, 6, 65000});
    s.next();
    s.run();
    s.release(600, kH - 84 + 16 + 26);
    s.run();
    EXPECT_EQ(ScreenFrame::depth(), 1u);

    ScreenFrame::open(ui::GameState{ui::Solved, "level1", 5, 6, 65000});
    s.next();
    s.run();
    const ui::Rect back = ui::backButtonRect(s.ctx);
    s.release(back.x + 10, back.y + 10);
    s.run();
    EXPECT_EQ(ScreenFrame::depth(), 1u);

    ScreenFrame::open(ui::GameState{ui::Solved, "level1", 5, 6, 65000});
    s.next();
    s.run();
    s.key(SDLK_ESCAPE);
    s.run();
    EXPECT_EQ(ScreenFrame::depth(), 1u);
}

TEST(SolvedScreen, UnknownLevelShowsOnlyTheHeader) {
    ScreenFrame s(kW, kH, ScreenFrame::Assets::Private);
    ScreenFrame::open(ui::GameState{ui::Solved, "nowhere", 5, 6, 65000});
    s.next();
    s.run();
    EXPECT_EQ(s.gpuPixel(600, 388), 0u);
    EXPECT_EQ(s.cairoAlpha(600, kH - 42), 0u);  // no continue button
    s.release(600, kH - 42);
    s.run();
    EXPECT_EQ(ScreenFrame::depth(), 2u);
    s.key(SDLK_ESCAPE);
    s.run();
    EXPECT_EQ(ScreenFrame::depth(), 1u);
}

}  // namespace
