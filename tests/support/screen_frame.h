// A whole screen driven in-process without a window: the frame's cairo surface, a software
// renderer on a plain surface for the GPU layer, a private data directory, and a context of
// its own, so nothing an earlier frame in the process did is left: not the screen stack, the
// store, the directories nor any cache.
#pragma once

#include <SDL2/SDL.h>
#include <cairo.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "paths/paths.h"
#include "store/settings.h"
#include "tests/support/frame.h"
#include "tests/support/temp_dir.h"
#include "ui/app_context.h"
#include "ui/game.h"
#include "ui/gpu.h"
#include "ui/screens/screens.h"
#include "ui/types.h"

class ScreenFrame : public Frame {
  public:
    // Bundled: the game's own fonts and photographs. Private: an empty asset tree of the
    // test's own, filled with writePhoto.
    enum class Assets { Bundled, Private };

    ScreenFrame(int w, int h, Assets assets = Assets::Bundled) : Frame(w, h) {
        root = makeTempDir();
        EXPECT_FALSE(root.empty());
        std::filesystem::create_directories(root + "/data");
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        if (assets == Assets::Private) {
            std::filesystem::create_directories(root + "/assets/levels");
            std::filesystem::create_directories(root + "/assets/fonts");
            setenv("VOSTREL_ASSET_DIR", root.c_str(), 1);
        }
        target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
        app = std::make_unique<ui::AppContext>();
        ctx.app = app.get();
        ui::gpuInit(renderer);
        ui::gpuSetScale(1);
        ui::Game::instance().setScreenFactory(ui::makeScreen);
        startsFocusFrames = false;
    }
    ~ScreenFrame() {
        // The screen saves what it holds, the store's writers end and the textures go, all
        // while the renderer and the directory are still there.
        app.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
        removeTempDir(root);
    }

    // A photograph of one colour for the level in the private asset tree, written as PNG
    // (the decoder reads the content, not the name).
    void writePhoto(const std::string& levelId, int w, int h, unsigned rgb) {
        writeImage(root + "/assets/levels/" + levelId + ".jpg", w, h, rgb);
    }
    // The stored copy of an imported photo ("photo-" and `hex`) in one colour, the same way.
    static void writeOwnPhotoCopy(const std::string& hex, int w, int h, unsigned rgb) {
        writeImage(paths::ownPhotosDir() + "/" + hex + ".jpg", w, h, rgb);
    }

    // One frame of the stack's top screen, built first when the stack changed; the frame's
    // drawing starts from a clear surface.
    void run() {
        clear();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        ui::gpuBeginFrame();
        ui::Game::instance().update(ctx);
        SDL_RenderFlush(renderer);
    }
    // An image of one colour at `path`, written as PNG.
    static void writeImage(const std::string& path, int w, int h, unsigned rgb) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                             (rgb & 0xFF) / 255.0);
        cairo_paint(cr);
        cairo_destroy(cr);
        EXPECT_EQ(cairo_surface_write_to_png(s, path.c_str()), CAIRO_STATUS_SUCCESS) << path;
        cairo_surface_destroy(s);
    }

    static const ui::GameState& top() { return ui::Game::instance().stack.back(); }
    static size_t depth() { return ui::Game::instance().stack.size(); }
    static void startWith(const ui::GameState& state) { ui::Game::instance().resetTo(state); }
    // The menu below the screen under test, so that popping shows.
    static void open(const ui::GameState& state) {
        startWith(ui::GameState{ui::Menu});
        ui::Game::instance().push(state);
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
    std::unique_ptr<ui::AppContext> app;
};
