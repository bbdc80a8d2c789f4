// Drives a playing screen in-process: a software renderer on a plain surface for the GPU
// layer, a cairo image surface for the frame, and hand-filled input, one frame per call.
#pragma once

#include <SDL2/SDL.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ui/screens/playing_screen_impl.h"

namespace playing_test {

class Harness : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override;
    void TearDown() override;

    // A fresh screen and the window size it is played in; the first frame runs at once.
    void start(int rows, int cols, int w = 1280, int h = 800);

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

    // Window position of the centre of a piece's drawing box.
    double centreX(const core::Piece& piece) const;
    double centreY(const core::Piece& piece) const;

    std::filesystem::path dir;
    SDL_Surface* gpuSurface = nullptr;
    SDL_Renderer* renderer = nullptr;
    cairo_surface_t* frameSurface = nullptr;
    std::unique_ptr<ui::playing::PlayingScreen> screen;
    ui::Ctx ctx;
    double width = 1280, height = 800;
    double time = 100;
    double mouseX = 0, mouseY = 0;
    double lastX = 0, lastY = 0;
    bool down = false;
    // Events of the next frame.
    ui::Input pending;
};

}  // namespace playing_test
