// One screen driven in-process without a window: a software renderer on a plain surface for
// the GPU layer, a cairo image surface for the frame, and private data and asset directories
// (each test runs in its own process, so the directories fixed at first lookup are its own).
#pragma once

#include <SDL2/SDL.h>
#include <cairo.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "ui/game.h"
#include "ui/gpu.h"
#include "ui/types.h"

class ScreenDriver {
  public:
    ScreenDriver(int w, int h) {
        char tmpl[] = "/tmp/vostrel_screensA_XXXXXX";
        if (mkdtemp(tmpl)) root = tmpl;
        std::filesystem::create_directories(root + "/data");
        std::filesystem::create_directories(root + "/assets/levels");
        std::filesystem::create_directories(root + "/assets/fonts");
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        setenv("VOSTREL_ASSET_DIR", root.c_str(), 1);
        target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
        ui::gpuInit(renderer);
        ui::gpuSetScale(1);
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        ctx.cr = cairo_create(surface);
        ctx.width = w;
        ctx.height = h;
        ctx.dt = 1.0 / 60;
    }
    ~ScreenDriver() {
        cairo_destroy(ctx.cr);
        cairo_surface_destroy(surface);
        ui::gpuShutdown();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    ScreenDriver(const ScreenDriver&) = delete;
    ScreenDriver& operator=(const ScreenDriver&) = delete;

    // A photograph of one colour for the level, written as PNG (the decoder reads the content,
    // not the name).
    void writePhoto(const std::string& levelId, int w, int h, unsigned rgb) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                             (rgb & 0xFF) / 255.0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_write_to_png(s, (root + "/assets/levels/" + levelId + ".jpg").c_str());
        cairo_surface_destroy(s);
    }

    // Starts the next frame with fresh input; the frame's drawing starts from a clear surface.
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
    ui::Input& key(int keycode) {
        ui::Input& in = next();
        in.keys.push_back(keycode);
        return in;
    }
    // One frame of the stack's top screen, built first when the stack changed.
    void run() {
        cairo_save(ctx.cr);
        cairo_set_operator(ctx.cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(ctx.cr);
        cairo_restore(ctx.cr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        ui::gpuBeginFrame();
        ui::Game::instance().update(ctx);
        SDL_RenderFlush(renderer);
    }
    static const ui::GameState& top() { return ui::Game::instance().stack.back(); }
    static size_t depth() { return ui::Game::instance().stack.size(); }
    // The menu below the screen under test, so that popping shows.
    static void open(const ui::GameState& state) {
        ui::Game::instance().resetTo(ui::GameState{ui::Menu});
        ui::Game::instance().push(state);
    }

    // Alpha of the frame's cairo drawing at a point.
    unsigned cairoAlpha(int x, int y) {
        cairo_surface_flush(surface);
        const auto* row = reinterpret_cast<const uint32_t*>(
            cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface));
        return row[x] >> 24;
    }
    // 0xRRGGBB of what the GPU layer drew at a point.
    unsigned gpuPixel(int x, int y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(target->pixels) + y * target->pitch);
        return row[x] & 0xFFFFFF;
    }

    std::string root;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    cairo_surface_t* surface = nullptr;
    ui::Ctx ctx;
};
