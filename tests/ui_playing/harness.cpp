/*
 * Turns simulated pointer, wheel and key actions into updates of a real playing screen. Pointer
 * position and button state persist between frames, while one-time events collect in pending;
 * frame merges both into one input, advances the clocks and updates the screen. Call start first,
 * since frame uses screen unchecked.
 */
#include "harness.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "ui/claim.h"
#include "ui/focus.h"
#include "ui/gpu.h"
#include "ui/imagery.h"

namespace playing_test {

void Harness::SetUp() {
    unsetenv("VOSTREL_DEMO");
    unsetenv("VOSTREL_DEMO_GROUP");
}

void Harness::TearDown() {
    screen.reset();
    ui::imagesShutdown();
}

void Harness::start(int rows, int cols, const std::string& levelId) {
    width = kWidth;
    height = kHeight;
    // Destroying the old screen first lets its destructor save before the new one is constructed;
    // assignment alone would reverse that order.
    screen.reset();
    screen = std::make_unique<ui::playing::PlayingScreen>(levelId, rows, cols);
    frame();
    // A big puzzle is cut on a worker; the table takes input once its pieces show.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The deadline uses real time, while frame(0) leaves the test's own clocks still.
    while (screen->cutSince >= 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        frame(0);
    }
    ASSERT_LT(screen->cutSince, 0)
        << "the pieces of the " << rows << " x " << cols << " puzzle were not cut within a minute";
}

void Harness::frame(double dt) {
    ui::Input in = pending;
    // Cleared so that each event lasts one frame.
    pending = ui::Input{};
    in.mouseX = mouseX;
    in.mouseY = mouseY;
    in.mouseDown = down;
    in.dx = mouseX - lastX;
    in.dy = mouseY - lastY;
    in.tabHeld = tabHeld;
    lastX = mouseX;
    lastY = mouseY;

    time += dt;
    if (windowInPlay) activeTime += dt;
    ui::Ctx& ctx = view.ctx;
    ctx.width = width;
    ctx.height = height;
    ctx.time = time;
    ctx.activeTime = activeTime;
    ctx.dt = dt;
    // Needs the previous frame's input, so it runs before the new one replaces it.
    ui::endPointerFrame(ctx.input);
    ctx.input = in;
    // As the screen stack starts the frame.
    ui::beginFocusFrame(ctx, false);
    ui::gpuBeginFrame();
    screen->update(ctx);
}

void Harness::frames(int n, double dt) {
    for (int i = 0; i < n; ++i) frame(dt);
}

void Harness::moveTo(double x, double y, double dt) {
    mouseX = x;
    mouseY = y;
    frame(dt);
}

void Harness::glideTo(double x, double y) {
    // The longer axis sets the count: 20 across and 5 down takes 3 steps. With no distance to
    // cover, no frame runs.
    const double steps = std::ceil(std::max(std::abs(x - mouseX), std::abs(y - mouseY)) / 8);
    const double x0 = mouseX, y0 = mouseY;
    for (int i = 1; i <= steps; ++i) moveTo(x0 + (x - x0) * i / steps, y0 + (y - y0) * i / steps);
}

void Harness::press() {
    pending.mousePressed = true;
    down = true;
    frame();
}

void Harness::release() {
    pending.mouseReleased = true;
    down = false;
    frame();
}

void Harness::wheel(double steps) {
    pending.wheel = steps;
    frame();
}

void Harness::key(int keycode, bool ctrl) {
    pending.keys.push_back(keycode);
    pending.ctrl = ctrl;
    frame();
}

// The held piece is recognised by address, so pass the puzzle's own piece, not a copy.
double Harness::centreX(const core::Piece& piece) const {
    const core::Puzzle& p = screen->game.puzzle;
    const double x = &piece == screen->held ? screen->heldX : piece.x;
    return screen->toWindowX(x + p.boxW() / 2);
}

double Harness::centreY(const core::Piece& piece) const {
    const core::Puzzle& p = screen->game.puzzle;
    const double y = &piece == screen->held ? screen->heldY : piece.y;
    return screen->toWindowY(y + p.boxH() / 2);
}

}  // namespace playing_test
