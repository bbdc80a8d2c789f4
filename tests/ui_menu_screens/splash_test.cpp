/*
 * Steps the splash screen through whole frames at chosen clock times and inputs, then reads the
 * top of the game's stack. The first frame after a start sets the moment from which the wait is
 * counted, so it has to run before the clock is moved.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "tests/support/screen_frame.h"

namespace {

TEST(SplashScreen, GivesWayOnlyAfterMoreThanThreeSeconds) {
    ScreenFrame f(1280, 800);
    ScreenFrame::startWith(ui::GameState{ui::Splash});
    f.ctx.time = 10;
    f.run();  // the first frame starts the clock
    EXPECT_EQ(ScreenFrame::top().kind, ui::Splash);
    f.ctx.input = ui::Input{};
    f.ctx.time = 13.0;
    f.run();
    EXPECT_EQ(ScreenFrame::top().kind, ui::Splash);
    // The limit itself still belongs to the splash: at 13.0, exactly three seconds after 10, it
    // stays, and one millisecond more ends it. The stack size of 1 shows that the menu replaces
    // the splash instead of lying on it.
    f.ctx.time = 13.001;
    f.run();
    EXPECT_EQ(ScreenFrame::top().kind, ui::Menu);
    EXPECT_EQ(ui::Game::instance().stack.size(), 1u);
}

TEST(SplashScreen, FirstClickOrKeyHandsOverAtOnce) {
    ScreenFrame f(800, 600);
    ScreenFrame::startWith(ui::GameState{ui::Splash});
    f.next().keys.push_back(SDLK_a);
    f.run();
    EXPECT_EQ(ScreenFrame::top().kind, ui::Menu);

    ScreenFrame::startWith(ui::GameState{ui::Splash});
    f.next();
    f.run();
    EXPECT_EQ(ScreenFrame::top().kind, ui::Splash);
    f.click(10, 10);
    f.run();
    EXPECT_EQ(ScreenFrame::top().kind, ui::Menu);
}

}  // namespace
