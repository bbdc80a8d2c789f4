#include "harness.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "store/settings.h"
#include "ui/gpu.h"
#include "ui/imagery.h"

namespace playing_test {

namespace fs = std::filesystem;

void Harness::SetUp() {
    // Each test runs in its own process, so the directories fixed at first use are private.
    dir = fs::temp_directory_path() / ("vostrel_playing_" + std::to_string(getpid()));
    fs::create_directories(dir / "data");
    fs::create_directories(dir / "assets");
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    // No photographs: pieces are drawn as plain shapes, which is all the tests need.
    setenv("VOSTREL_ASSET_DIR", (dir / "assets").c_str(), 1);
    unsetenv("VOSTREL_DEMO");
}

void Harness::TearDown() {
    screen.reset();
    ui::imagesShutdown();
    ui::gpuShutdown();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (gpuSurface) SDL_FreeSurface(gpuSurface);
    if (frameSurface) cairo_surface_destroy(frameSurface);
    fs::remove_all(dir);
}

void Harness::start(int rows, int cols, int w, int h) {
    width = w;
    height = h;
    if (!renderer) {
        gpuSurface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(gpuSurface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(gpuSurface);
        ASSERT_NE(renderer, nullptr);
        ::testing::internal::CaptureStderr();
        ui::gpuInit(renderer);
        ::testing::internal::GetCapturedStderr();
        ui::gpuSetScale(1);
        frameSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    }
    screen.reset();
    screen = std::make_unique<ui::playing::PlayingScreen>("level1", rows, cols);
    frame();
}

void Harness::frame(double dt) {
    ui::Input in = pending;
    pending = ui::Input{};
    in.mouseX = mouseX;
    in.mouseY = mouseY;
    in.mouseDown = down;
    in.dx = mouseX - lastX;
    in.dy = mouseY - lastY;
    lastX = mouseX;
    lastY = mouseY;

    time += dt;
    cairo_t* cr = cairo_create(frameSurface);
    ctx.cr = cr;
    ctx.width = width;
    ctx.height = height;
    ctx.time = time;
    ctx.dt = dt;
    ctx.input = in;
    ctx.clickTaken = false;
    ui::gpuBeginFrame();
    screen->update(ctx);
    cairo_destroy(cr);
    ctx.cr = nullptr;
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

double Harness::centreX(const core::Piece& piece) const {
    const core::Puzzle& p = screen->puzzle;
    return (piece.x + p.cellW / 2 + p.pad) * screen->zoom + screen->panX;
}

double Harness::centreY(const core::Piece& piece) const {
    const core::Puzzle& p = screen->puzzle;
    return (piece.y + p.cellH / 2 + p.pad) * screen->zoom + screen->panY;
}

}  // namespace playing_test
