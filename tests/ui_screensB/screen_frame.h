// A whole screen driven in-process: a software renderer on a plain surface for the GPU layer,
// a cairo image surface for the frame, a hand-filled context and a private data directory.
#pragma once

#include <SDL2/SDL.h>
#include <cairo.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "ui/game.h"
#include "ui/gpu.h"
#include "ui/types.h"

class ScreenFrame {
  public:
    ScreenFrame(int w, int h) {
        char tmpl[] = "/tmp/vostrel_screens_XXXXXX";
        if (mkdtemp(tmpl)) dataDir = tmpl;
        setenv("XDG_DATA_HOME", dataDir.c_str(), 1);
        target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
        ui::gpuInit(renderer);
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        ctx.cr = cairo_create(surface);
        ctx.width = w;
        ctx.height = h;
        ctx.dt = 1.0 / 60;
    }
    ~ScreenFrame() {
        cairo_destroy(ctx.cr);
        cairo_surface_destroy(surface);
        ui::gpuShutdown();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    ScreenFrame(const ScreenFrame&) = delete;
    ScreenFrame& operator=(const ScreenFrame&) = delete;

    // Starts the next frame, dt later, with fresh input.
    ui::Input& next() {
        ctx.input = ui::Input{};
        ctx.clickTaken = false;
        ctx.time += ctx.dt;
        return ctx.input;
    }
    ui::Input& release(double x, double y) {
        ui::Input& in = next();
        in.mouseX = x;
        in.mouseY = y;
        in.mouseReleased = true;
        return in;
    }
    // One frame of the stack's top screen, built first when the stack changed.
    void run() {
        ui::gpuBeginFrame();
        ui::Game::instance().update(ctx);
    }
    static const ui::GameState& top() { return ui::Game::instance().stack.back(); }
    static void startWith(const ui::GameState& state) { ui::Game::instance().resetTo(state); }

    std::string dataDir;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    cairo_surface_t* surface = nullptr;
    ui::Ctx ctx;
};
