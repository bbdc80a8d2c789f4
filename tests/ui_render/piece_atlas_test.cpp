#include "ui/piece_atlas.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <thread>
#include <vector>

#include "core/puzzle.h"
#include "tests/support/child_process.h"
#include "ui/gpu.h"

namespace {

// Cell (r, c) of the photograph has a colour of its own.
uint32_t cellColor(int r, int c) {
    return 0xFF000000u | (20u + 40u * r) << 16 | (20u + 30u * c) << 8 | 200u;
}

// A photograph of rows x cols cells of cellW x cellH pixels, each in its cell's colour.
cairo_surface_t* cellPhoto(int rows, int cols, int cellW, int cellH) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * cellW, rows * cellH);
    cairo_t* cr = cairo_create(s);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const uint32_t col = cellColor(r, c);
            cairo_set_source_rgb(cr, (col >> 16 & 0xFF) / 255.0, (col >> 8 & 0xFF) / 255.0,
                                 (col & 0xFF) / 255.0);
            cairo_rectangle(cr, c * cellW, r * cellH, cellW, cellH);
            cairo_fill(cr);
        }
    cairo_destroy(cr);
    return s;
}

// A software renderer on a plain surface.
class Atlas : public ::testing::Test {
  protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        ::testing::internal::CaptureStderr();
        ui::gpuInit(renderer);
        ::testing::internal::GetCapturedStderr();
        ui::gpuSetScale(1);
        ui::gpuBeginFrame();
    }
    void TearDown() override {
        ui::gpuShutdown();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Frames of update until no cut is under way, as the playing screen polls the worker.
    // False when a minute was not enough.
    static bool cutWithin(ui::PieceAtlas& atlas, const std::function<void()>& update) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (;;) {
            ui::gpuBeginFrame();
            update();
            if (!atlas.cutting()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // The piece drawn from the atlas into a w x h rectangle at the corner, on a clear surface;
    // its centre's pixel.
    uint32_t centreOf(const ui::PieceAtlas& atlas, const core::Piece& piece, double w, double h) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        ui::GpuSprite sprite;
        sprite.texture = atlas.texture(piece, &sprite.src);
        if (!sprite.texture) return 0;
        sprite.w = w;
        sprite.h = h;
        ui::gpuDrawSprites(&sprite, 1);
        return pixel(int(w * ui::gpuScale() / 2), int(h * ui::gpuScale() / 2));
    }
    uint32_t pixel(int x, int y) {
        SDL_RenderFlush(renderer);
        return static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
    SDL_Rect srcOf(const ui::PieceAtlas& atlas, const core::Piece& piece) {
        SDL_Rect src{};
        atlas.texture(piece, &src);
        return src;
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(Atlas, EveryPieceShowsItsOwnCellFromPagesCutOnTheWorker) {
    // Tall cells, so that a page holds one row of three pieces: three pages, and more pixels
    // than a frame paints.
    const core::Puzzle puzzle("level3", 3, 3);
    const ui::PieceCut cut{3, 3, 200, 2000, 40, 600, 6000};
    const ui::AtlasLayout layout(9, 3, 280, 2080, 4096);
    ASSERT_EQ(layout.pages(), 3);
    cairo_surface_t* photo = cellPhoto(3, 3, 20, 200);
    ui::PieceAtlas atlas;
    const auto update = [&] { atlas.update("level3", cut, puzzle.pieces, photo, true); };
    update();
    EXPECT_FALSE(atlas.ready()) << "a cut this big is painted on the worker";
    EXPECT_TRUE(atlas.cutting());
    ASSERT_TRUE(cutWithin(atlas, update)) << "the 3 x 3 tall pieces were not cut within a minute";
    ASSERT_TRUE(atlas.ready());
    EXPECT_EQ(atlas.progress(), 1);

    std::set<SDL_Texture*> pages;
    for (const core::Piece& piece : puzzle.pieces) {
        SDL_Rect src{};
        pages.insert(atlas.texture(piece, &src));
        EXPECT_EQ(src.w, 280) << piece.id;
        EXPECT_EQ(src.h, 2080) << piece.id;
        EXPECT_EQ(centreOf(atlas, piece, 28, 208), cellColor(piece.row, piece.col)) << piece.id;
    }
    EXPECT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages.count(nullptr), 0u);
    cairo_surface_destroy(photo);
}

void paintNothing(cairo_t*, void*) {}

TEST_F(Atlas, UploadedPagesOutliveACrowdedCache) {
    // Two pages, a row of the puzzle each, that take several frames each to upload: the first
    // waits while the second uploads.
    const core::Puzzle puzzle("level3", 2, 3);
    const ui::PieceCut cut{2, 3, 920, 2000, 40, 2760, 4000};
    const ui::AtlasLayout layout(6, 3, 1000, 2080, 4096);
    ASSERT_EQ(layout.pages(), 2);
    cairo_surface_t* photo = cellPhoto(2, 3, 92, 200);
    ui::PieceAtlas atlas;
    // More textures in use every frame than the cache holds, so that every frame starts by
    // evicting. Their keys lose ties with the atlas's pages, so that only slots not used in the
    // frame before are at stake.
    const auto frame = [&] {
        for (int i = 0; i < 905; ++i)
            ui::gpuTexture("0filler_" + std::to_string(i), 1, 1, paintNothing, nullptr);
        atlas.update("level3", cut, puzzle.pieces, photo, true);
    };
    ASSERT_TRUE(cutWithin(atlas, frame)) << "the 2 x 3 pieces were not cut within a minute";
    ASSERT_TRUE(atlas.ready());
    for (const core::Piece& piece : puzzle.pieces)
        EXPECT_EQ(centreOf(atlas, piece, 50, 104), cellColor(piece.row, piece.col)) << piece.id;
    cairo_surface_destroy(photo);
}

// The example geometry: 5 x 7 pieces with cells of unit x 0.75 unit.
struct Example {
    core::Puzzle puzzle{"level3", 5, 7, 560.0 / 300};
    const core::Piece& piece = puzzle.pieces[2 * 7 + 3];
};

TEST_F(Atlas, TheOldSizeShowsUntilTheNewOneIsCut) {
    const Example e;
    cairo_surface_t* photo = cellPhoto(5, 7, 40, 30);
    ui::PieceAtlas atlas;
    const ui::PieceCut small = ui::cutOf(e.puzzle, 40), big = ui::cutOf(e.puzzle, 400);
    atlas.update("level3", small, e.puzzle.pieces, photo, true);
    ASSERT_TRUE(atlas.ready()) << "a small cut is painted within the frame";
    EXPECT_FALSE(atlas.cutting());
    EXPECT_EQ(srcOf(atlas, e.piece).w, 53);

    // Zoomed in: the big cut goes to the worker, and the small one stands in for it.
    const auto zoomed = [&] {
        atlas.update("level3", big, e.puzzle.pieces, photo, true);
        if (atlas.cutting()) {
            EXPECT_TRUE(atlas.ready());
            EXPECT_EQ(srcOf(atlas, e.piece).w, 53);
            EXPECT_EQ(centreOf(atlas, e.piece, 53.2, 43.2), cellColor(2, 3));
        }
    };
    zoomed();
    EXPECT_TRUE(atlas.cutting());
    ASSERT_TRUE(cutWithin(atlas, zoomed)) << "the 5 x 7 pieces at 400 were not cut within a minute";
    ASSERT_TRUE(atlas.ready());
    EXPECT_EQ(srcOf(atlas, e.piece).w, 532);
    EXPECT_EQ(centreOf(atlas, e.piece, 53.2, 43.2), cellColor(2, 3));

    // Zoomed out a little and back before that cut was done: the cut shown stays, and the one
    // under way is dropped.
    ui::gpuBeginFrame();
    atlas.update("level3", ui::cutOf(e.puzzle, 300), e.puzzle.pieces, photo, true);
    EXPECT_TRUE(atlas.cutting());
    ui::gpuBeginFrame();
    atlas.update("level3", big, e.puzzle.pieces, photo, true);
    EXPECT_FALSE(atlas.cutting());
    EXPECT_EQ(srcOf(atlas, e.piece).w, 532);
    EXPECT_EQ(centreOf(atlas, e.piece, 53.2, 43.2), cellColor(2, 3));
    cairo_surface_destroy(photo);
}

TEST_F(Atlas, OtherPiecesNeverStandInForTheCutShown) {
    const Example e;
    cairo_surface_t* photo = cellPhoto(5, 7, 40, 30);
    core::Puzzle regrown = e.puzzle;
    // An inner edge turned the other way: a knob where the hole was, on both sides.
    regrown.pieces[2 * 7 + 3].edges.right *= -1;
    regrown.pieces[2 * 7 + 4].edges.left *= -1;
    const core::Puzzle otherGrid("level3", 6, 8, 560.0 / 300);
    const struct {
        const char* what;
        const core::Puzzle* first;
        cairo_surface_t* firstImage;
        const core::Puzzle* then;
        bool noBorder;
    } cases[] = {
        {"another grid", &e.puzzle, photo, &otherGrid, true},
        {"other edges", &e.puzzle, photo, &regrown, true},
        {"the photograph after the shapes", &e.puzzle, nullptr, &e.puzzle, true},
        {"the outline dropped", &e.puzzle, photo, &e.puzzle, false},
    };
    for (const auto& k : cases) {
        ui::PieceAtlas atlas;
        atlas.update("level3", ui::cutOf(*k.first, 40), k.first->pieces, k.firstImage, true);
        ASSERT_TRUE(atlas.ready()) << k.what;
        const ui::PieceCut next = ui::cutOf(*k.then, 300);
        const auto update = [&] {
            atlas.update("level3", next, k.then->pieces, photo, k.noBorder);
            if (atlas.cutting()) {
                EXPECT_FALSE(atlas.ready()) << k.what;
                SDL_Rect src{};
                EXPECT_EQ(atlas.texture(k.then->pieces[0], &src), nullptr) << k.what;
            }
        };
        update();
        EXPECT_TRUE(atlas.cutting()) << k.what;
        ASSERT_TRUE(cutWithin(atlas, update)) << k.what << ": not cut within a minute";
        ASSERT_TRUE(atlas.ready()) << k.what;
        EXPECT_EQ(srcOf(atlas, k.then->pieces[0]).w, std::lround(next.boxW())) << k.what;
    }
    cairo_surface_destroy(photo);
}

TEST_F(Atlas, ACutKeepsThePhotographItWasPaintedFrom) {
    const Example e;
    cairo_surface_t* photo = cellPhoto(5, 7, 40, 30);
    cairo_surface_t* grey = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 28, 15);
    ui::PieceAtlas atlas;
    const ui::PieceCut cut = ui::cutOf(e.puzzle, 80);
    atlas.update("level3", cut, e.puzzle.pieces, photo, true);
    ASSERT_TRUE(atlas.ready());
    // The same cut from another decode of the photograph is not cut again.
    atlas.update("level3", cut, e.puzzle.pieces, grey, true);
    EXPECT_FALSE(atlas.cutting());
    EXPECT_EQ(centreOf(atlas, e.piece, cut.boxW(), cut.boxH()), cellColor(2, 3));
    // Without the photograph the shapes are a cut of their own, and the photograph's comes
    // back once it can be read again.
    atlas.update("level3", cut, e.puzzle.pieces, nullptr, true);
    ASSERT_TRUE(atlas.ready());
    EXPECT_NE(centreOf(atlas, e.piece, cut.boxW(), cut.boxH()), cellColor(2, 3));
    atlas.update("level3", cut, e.puzzle.pieces, photo, true);
    ASSERT_TRUE(atlas.ready());
    EXPECT_EQ(centreOf(atlas, e.piece, cut.boxW(), cut.boxH()), cellColor(2, 3));
    cairo_surface_destroy(grey);
    cairo_surface_destroy(photo);
}

TEST_F(Atlas, ClearedWhileTheWorkerPaintsLeavesNothingBehind) {
    const Example e;
    const int threads = child_process::threadCount();
    cairo_surface_t* photo = cellPhoto(5, 7, 400, 300);
    ui::PieceAtlas atlas;
    const ui::PieceCut big = ui::cutOf(e.puzzle, 400);
    atlas.update("level3", big, e.puzzle.pieces, photo, true);
    ASSERT_TRUE(atlas.cutting());
    // The puzzle is left: the screen lets go of its photograph at once.
    atlas.clear();
    cairo_surface_destroy(photo);
    EXPECT_FALSE(atlas.cutting());
    EXPECT_FALSE(atlas.ready());
    SDL_Rect src{};
    EXPECT_EQ(atlas.texture(e.piece, &src), nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (child_process::threadCount() > threads && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(child_process::threadCount(), threads) << "the worker did not end within a minute";

    // The atlas cuts again as new.
    atlas.update("level3", ui::cutOf(e.puzzle, 40), e.puzzle.pieces, nullptr, true);
    EXPECT_TRUE(atlas.ready());
}

TEST_F(Atlas, DetailGrowsThePiecesUpToTheMemoryBound) {
    const Example e;
    const ui::PieceCut cut = ui::cutOf(e.puzzle, 80);  // boxes of 106.4 x 86.4
    const struct {
        double scale, detail;
        int srcW;  // 0: at the memory bound
    } cases[] = {
        {1, 1, 106}, {1, 0.5, 106}, {1, 2, 213}, {1, 3, 319},
        {2, 1, 213}, {2, 1.5, 319}, {1, 20, 0},
    };
    for (const auto& k : cases) {
        ui::gpuSetScale(k.scale);
        ui::PieceAtlas atlas;
        const auto update = [&] {
            atlas.update("level3", cut, e.puzzle.pieces, nullptr, true, k.detail);
        };
        ASSERT_TRUE(cutWithin(atlas, update)) << k.detail << ": not cut within a minute";
        const SDL_Rect src = srcOf(atlas, e.piece);
        if (k.srcW) {
            EXPECT_EQ(src.w, k.srcW) << k.scale << " x " << k.detail;
            continue;
        }
        // 32 million pixels, 128 MB, for all pieces together, give or take the rounding of
        // their sides to whole pixels.
        const double pixels = 35.0 * src.w * src.h;
        EXPECT_LE(pixels, 32.1e6) << k.detail;
        EXPECT_GT(pixels, 31e6) << k.detail;
        EXPECT_NEAR(double(src.w) / src.h, 106.4 / 86.4, 0.01) << k.detail;
    }
}

}  // namespace
