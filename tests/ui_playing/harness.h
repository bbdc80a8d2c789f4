// Drives a playing screen in-process on the shared screen frame (without photographs, so
// pieces are drawn as plain shapes), with hand-filled input, one frame per call.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/screen_frame.h"
#include "ui/screens/playing_screen_impl.h"

namespace playing_test {

class Harness : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60;
    static constexpr int kWidth = 1280, kHeight = 800;

    void SetUp() override;
    void TearDown() override;

    // A fresh screen of that puzzle played in the whole frame; the first frame runs at once.
    void start(int rows, int cols, const std::string& levelId = "level1");

    // One frame at the current pointer with the events gathered since the last one.
    void frame(double dt = kFrame);
    void frames(int n, double dt = kFrame);
    void moveTo(double x, double y, double dt = kFrame);
    // Moves in steps of at most 8 window units, one frame each.
    void glideTo(double x, double y);
    void press();
    void release();
    void wheel(double steps);
    void key(int keycode, bool ctrl = false);

    // Window position of the centre of a piece's drawing box, where the screen draws it: the
    // held piece where it is carried.
    double centreX(const core::Piece& piece) const;
    double centreY(const core::Piece& piece) const;

    ScreenFrame view{kWidth, kHeight, ScreenFrame::Assets::Private};
    std::unique_ptr<ui::playing::PlayingScreen> screen;
    // The window size the screen is told, which a test may change after start.
    double width = kWidth, height = kHeight;
    double time = 100;
    // The window's active seconds, which run with time while the window is in play.
    double activeTime = 100;
    bool windowInPlay = true;
    bool tabHeld = false;
    double mouseX = 0, mouseY = 0;
    double lastX = 0, lastY = 0;
    bool down = false;
    // Events of the next frame.
    ui::Input pending;
};

}  // namespace playing_test
