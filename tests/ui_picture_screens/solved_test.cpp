#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "store/saves.h"
#include "tests/support/screen_frame.h"
#include "ui/screens/solved_screen_view.h"
#include "ui/text.h"
#include "ui/widgets.h"

namespace {

constexpr int kW = 1200;
constexpr int kH = 800;
constexpr unsigned kRed = 0xFF0000;

// level1 is 2500 x 1667: in the 1200 x 570 area below the header and the summary it is fitted
// by height to about 821 x 547, centred on (600, 409).
TEST(SolvedScreen, ShowsThePhotographFittedIntoThePictureArea) {
    ScreenFrame s(kW, kH, ScreenFrame::Assets::Private);
    s.writePhoto("level1", 150, 100, kRed);
    ScreenFrame::open(ui::GameState{ui::Solved, "level1", 5, 6, 65000});
    s.next();
    s.run();
    EXPECT_EQ(s.gpuPixel(600, 409), kRed);
    EXPECT_EQ(s.gpuPixel(200, 140), kRed);
    EXPECT_EQ(s.gpuPixel(1000, 678), kRed);
    EXPECT_EQ(s.gpuPixel(180, 409), 0u);
    EXPECT_EQ(s.gpuPixel(1020, 409), 0u);
    EXPECT_EQ(s.gpuPixel(600, 130), 0u);
    EXPECT_EQ(s.gpuPixel(600, 688), 0u);

    // Zoomed in about a point near the right edge, that edge stays put and the left one moves
    // out of the window.
    for (int i = 0; i < 3; ++i) {
        ui::Input& in = s.next();
        in.mouseX = 1000;
        in.mouseY = 409;
        in.wheel = 1;
        s.run();
    }
    EXPECT_EQ(s.gpuPixel(1, 409), kRed);
    EXPECT_EQ(s.gpuPixel(1008, 409), kRed);
    EXPECT_EQ(s.gpuPixel(1020, 409), 0u);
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
    ui::measureText(s.ctx.cr, ui::solvedPhotoCredit("level1"), ui::solvedCreditStyle(kW), &w, &h);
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

TEST(SolvedScreen, ZoomedPictureStaysOutOfTheSummaryAndTheButtonBand) {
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
    EXPECT_EQ(s.gpuPixel(600, 125), kRed);
    EXPECT_EQ(s.gpuPixel(600, 692), kRed);
    EXPECT_EQ(s.gpuPixel(600, 122), 0u);  // the summary's band
    EXPECT_EQ(s.gpuPixel(600, 697), 0u);  // the credit line's band
}

// Without a next level open the one button goes back to the menu.
TEST(SolvedScreen, BackToMenuBackAndEscapeReturn) {
    ScreenFrame s(kW, kH, ScreenFrame::Assets::Private);
    ScreenFrame::open(ui::GameState{ui::Solved, "level1", 5, 6, 65000});
    s.next();
    s.run();
    s.click(600, kH - 84 + 16 + 26);
    s.run();
    EXPECT_EQ(ScreenFrame::depth(), 1u);

    ScreenFrame::open(ui::GameState{ui::Solved, "level1", 5, 6, 65000});
    s.next();
    s.run();
    const ui::Rect back = ui::backButtonRect(s.ctx);
    s.click(back.x + 10, back.y + 10);
    s.run();
    EXPECT_EQ(ScreenFrame::depth(), 1u);

    ScreenFrame::open(ui::GameState{ui::Solved, "level1", 5, 6, 65000});
    s.next();
    s.run();
    s.key(SDLK_ESCAPE);
    s.run();
    EXPECT_EQ(ScreenFrame::depth(), 1u);
}

// After a solve of level 1 the next level is open: "Next level" starts it at the same grid,
// "Back to menu" beside it leaves for the menu, from wherever the game was started.
TEST(SolvedScreen, NextLevelStartsItAtTheSameGridBackToMenuLeaves) {
    const double buttonY = kH - 84 + 16 + 26;
    const double toMenuX = kW / 2.0 - 8 - 120;
    const double nextX = kW / 2.0 + 8 + 120;
    for (const bool next : {true, false}) {
        SCOPED_TRACE(next ? "next level" : "back to menu");
        ScreenFrame s(kW, kH, ScreenFrame::Assets::Private);
        store::recordSolve("level1", 6, 7, 65000);
        ScreenFrame::open(ui::GameState{ui::LevelSelect});
        ui::Game::instance().push(ui::GameState{ui::Solved, "level1", 6, 7, 65000});
        s.next();
        s.run();
        s.click(next ? nextX : toMenuX, buttonY);
        s.run();
        const ui::GameState& top = ScreenFrame::top();
        if (next) {
            EXPECT_EQ(ScreenFrame::depth(), 3u);
            EXPECT_EQ(top.kind, ui::Playing);
            EXPECT_EQ(top.levelId, "level2");
            EXPECT_EQ(top.rows, 6);
            EXPECT_EQ(top.cols, 7);
        } else {
            EXPECT_EQ(ScreenFrame::depth(), 1u);
            EXPECT_EQ(top.kind, ui::Menu);
        }
    }
}

TEST(SolvedScreen, UnknownLevelShowsOnlyTheHeader) {
    ScreenFrame s(kW, kH, ScreenFrame::Assets::Private);
    ScreenFrame::open(ui::GameState{ui::Solved, "nowhere", 5, 6, 65000});
    s.next();
    s.run();
    EXPECT_EQ(s.gpuPixel(600, 388), 0u);
    EXPECT_EQ(s.cairoAlpha(600, kH - 42), 0u);  // no continue button
    s.click(600, kH - 42);
    s.run();
    EXPECT_EQ(ScreenFrame::depth(), 2u);
    s.key(SDLK_ESCAPE);
    s.run();
    EXPECT_EQ(ScreenFrame::depth(), 1u);
}

}  // namespace
