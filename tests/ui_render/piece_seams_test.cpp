// Cuts a whole puzzle from one photograph into an atlas and lays every piece on its home cell,
// as the playing screen draws placed pieces: knobs and holes must close up without gaps at every
// display scale. With VOSTREL_SHOTS_DIR set, the composites are also written there as PNG
// files (over magenta, so that any gap stands out); VOSTREL_SHOTS_PHOTO picks the photograph.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "core/puzzle.h"
#include "platform/image.h"
#include "ui/gpu.h"
#include "ui/imagery.h"
#include "ui/piece_atlas.h"

namespace {

// A busy stand-in photograph when none is given: stripes in two directions.
cairo_surface_t* syntheticPhoto(int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    auto* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<uint32_t*>(data + y * cairo_image_surface_get_stride(s))[x] =
                (x * 255 / w) << 16 | ((x / 7 + y / 5) % 2 ? 0xC0 : 0x40) << 8 | (y * 255 / h);
    cairo_surface_mark_dirty(s);
    return s;
}

// The composite of one frame's placed pieces, read back from the renderer.
struct Composite {
    int w, h;
    std::vector<uint32_t> pixels;  // ARGB8888
    int minAlpha;                  // over the board, its outermost two device pixels excluded
};

// The board in a 1280 x 800 window as the playing screen lays out 8 columns at 100 %: its
// corner and a table unit (a cell's width) in window pixels.
struct Window {
    double w = 1280, h = 800;
    double boardX = 256, boardY = 168, unit = 96;
};

// Draws on whatever renderer the video driver offers (software under the dummy driver, the
// premultiplied OpenGL path under X), into a target texture of the view's device size.
Composite layPieces(SDL_Renderer* renderer, const core::Puzzle& p, const Window& v,
                    cairo_surface_t* photo, double scale, bool outline, uint32_t background) {
    const int w = int(v.w * scale), h = int(v.h * scale);
    const ui::PieceCut cut = ui::cutOf(p, v.unit);
    SDL_Texture* canvas =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    EXPECT_NE(canvas, nullptr) << SDL_GetError();
    SDL_SetRenderTarget(renderer, canvas);
    ui::gpuInit(renderer);
    ui::gpuSetScale(scale);
    ui::gpuBeginFrame();
    SDL_SetRenderDrawColor(renderer, background >> 16 & 0xFF, background >> 8 & 0xFF,
                           background & 0xFF, background >> 24);
    SDL_RenderClear(renderer);
    // At scale 2 the pieces are cut on the worker: frames go by until they are.
    ui::PieceAtlas atlas;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        atlas.update(p.levelId, cut, p.pieces, photo, !outline);
        if (!atlas.cutting() || std::chrono::steady_clock::now() > deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ui::gpuBeginFrame();
    }
    EXPECT_TRUE(atlas.ready()) << "the pieces were not cut within a minute";
    std::vector<ui::GpuSprite> sprites;
    for (const core::Piece& piece : p.pieces) {
        double tx = 0, ty = 0;
        p.targetOf(piece, tx, ty);
        ui::GpuSprite sprite;
        sprite.texture = atlas.texture(piece, &sprite.src);
        sprite.x = v.boardX + tx * v.unit;
        sprite.y = v.boardY + ty * v.unit;
        sprite.w = cut.boxW();
        sprite.h = cut.boxH();
        sprites.push_back(sprite);
    }
    ui::gpuDrawSprites(sprites.data(), sprites.size());
    Composite c{w, h, std::vector<uint32_t>(size_t(w) * h), 255};
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, c.pixels.data(), w * 4);
    for (int y = int(v.boardY * scale) + 2; y < int((v.boardY + cut.boardH) * scale) - 2; ++y)
        for (int x = int(v.boardX * scale) + 2; x < int((v.boardX + cut.boardW) * scale) - 2; ++x)
            c.minAlpha = std::min<int>(c.minAlpha, c.pixels[size_t(y) * w + x] >> 24);
    atlas.clear();
    ui::gpuShutdown();
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(canvas);
    return c;
}

void save(Composite& c, const std::string& name) {
    const char* dir = std::getenv("VOSTREL_SHOTS_DIR");
    if (!dir) return;
    cairo_surface_t* s = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(c.pixels.data()), CAIRO_FORMAT_ARGB32, c.w, c.h, c.w * 4);
    cairo_surface_write_to_png(s, (std::string(dir) + "/" + name).c_str());
    cairo_surface_destroy(s);
}

TEST(PieceSeams, PlacedPiecesCloseUpAtScaleOneAndTwo) {
    const core::Puzzle p("level3", 7, 8);
    const Window v;
    const char* photoPath = std::getenv("VOSTREL_SHOTS_PHOTO");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("pieces", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    for (double scale : {1.0, 2.0}) {
        const int bw = int(p.boardW() * v.unit * scale), bh = int(p.boardH() * v.unit * scale);
        cairo_surface_t* photo =
            photoPath ? platform::loadImage(photoPath, bw, bh) : syntheticPhoto(bw, bh);
        ASSERT_NE(photo, nullptr);
        const std::string tag = scale == 1 ? "x1" : "x2";

        Composite bare = layPieces(renderer, p, v, photo, scale, false, 0);
        // Neighbours overlap a little, so not even the pixels that two anti-aliased edges
        // share let the table show through.
        EXPECT_GE(bare.minAlpha, 240) << "scale " << scale;

        for (bool outline : {false, true}) {
            Composite shot = layPieces(renderer, p, v, photo, scale, outline, 0xFFFF00FF);
            save(shot, "pieces_" + tag + (outline ? "_outline" : "") + ".png");
        }
        cairo_surface_destroy(photo);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

}  // namespace
