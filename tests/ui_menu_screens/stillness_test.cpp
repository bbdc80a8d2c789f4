// The frame loop sleeps while a screen says nothing on it changes by itself: a screen that
// asked for frames forever would keep a still window drawing, and one that asked for none
// would freeze what moves on it.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "tests/support/screen_frame.h"

namespace {

struct Case {
    const char* name;
    int screen;
    // The bounds of the seconds from the last frame to the next change it asks for.
    double soonest;
    double latest;
};

TEST(Stillness, AScreenLeftAloneAsksForFramesOnlyForWhatChangesByItself) {
    constexpr double kNever = INFINITY;
    const Case cases[] = {
        {"levels", ui::LevelSelect, kNever, kNever},
        {"gallery", ui::Gallery, kNever, kNever},
        {"settings", ui::Settings, kNever, kNever},
        {"about", ui::About, kNever, kNever},
        {"licenses", ui::Licenses, kNever, kNever},
        // The floating pieces drift at half a display's rate.
        {"menu", ui::Menu, 1.0 / 40, 1.0 / 30 + 1e-9},
        // The clock's next whole second.
        {"playing", ui::Playing, 1e-3, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenFrame f(1280, 800);
        ui::GameState state{c.screen};
        if (c.screen == ui::Playing) state = ui::GameState{ui::Playing, "level1", 5, 6};
        ScreenFrame::open(state);
        // Settled: built, laid out, its pieces cut on the worker, its first animations over.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int i = 0; i < 30 || (ui::Game::instance().current->preparing() &&
                                   std::chrono::steady_clock::now() < deadline);
             ++i) {
            f.next();
            f.run();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(ui::Game::instance().current->preparing()) << "not ready within a minute";
        f.ctx.time += 7;
        for (int i = 0; i < 3; ++i) {
            f.next();
            f.run();
        }
        ASSERT_EQ(ScreenFrame::top().kind, c.screen);
        const double wait = f.ctx.nextChange - f.ctx.time;
        EXPECT_GE(wait, c.soonest);
        EXPECT_LE(wait, c.latest);
    }
}

}  // namespace
