// From Start to a playable table, and the cut of the pieces alone: a 1000-piece game (26 x 39) of
// a 2500-pixel 3:2 photo imported as a player would, driven in-process on a
// 1920 x 1080 software renderer as the game's frame loop drives the playing screen. Each run starts
// the game anew and runs frames until the screen takes input; the counters give the longest frame.
//   bench_cut
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "core/puzzle.h"
#include "paths/paths.h"
#include "platform/photo_import.h"
#include "store/own_photos.h"
#include "store/saves.h"
#include "ui/app_context.h"
#include "ui/game.h"
#include "ui/gpu.h"
#include "ui/imagery.h"
#include "ui/piece_atlas.h"
#include "ui/screens/screens.h"
#include "ui/types.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// A photograph-like picture: soft colour fields with fine detail, so that the JPEG copy is as
// costly to decode as a real photo.
void writePicture(const std::string& path, int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned seed = 12345;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int grain = static_cast<int>((seed >> 16) & 31);
            const int r = static_cast<int>(127 + 100 * std::sin(x * 0.004 + y * 0.001)) + grain;
            const int g = static_cast<int>(127 + 100 * std::sin(y * 0.006)) + grain;
            const int b = static_cast<int>(127 + 100 * std::cos((x + y) * 0.003)) + grain;
            row[x] = (static_cast<uint32_t>(std::clamp(r, 0, 255)) << 16) |
                     (static_cast<uint32_t>(std::clamp(g, 0, 255)) << 8) |
                     static_cast<uint32_t>(std::clamp(b, 0, 255));
        }
    }
    cairo_surface_mark_dirty(s);
    cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
}

struct Table {
    Table() {
        char tmpl[] = "/tmp/vostrel_bench_cut_XXXXXX";
        root = mkdtemp(tmpl) ? tmpl : "";
        std::filesystem::create_directories(root + "/data");
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        const std::string original = root + "/holiday.png";
        writePicture(original, 2500, 1667);
        const platform::PhotoImport made = platform::importPhoto(original, paths::ownPhotosDir());
        photoId = "photo-" + made.hash;

        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
        ctx.cr = cairo_create(surface);
        ctx.width = kWidth;
        ctx.height = kHeight;
        target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
        app = std::make_unique<ui::AppContext>();
        ctx.app = app.get();
        store::addOwnPhoto(store::OwnPhoto{photoId, "holiday", made.width, made.height, 0, {}});
        ui::gpuInit(renderer);
        ui::gpuSetScale(1);
        ui::Game::instance().setScreenFactory(ui::makeScreen);
    }
    ~Table() {
        app.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
        cairo_destroy(ctx.cr);
        cairo_surface_destroy(surface);
        std::filesystem::remove_all(root);
    }

    // One frame of the loop, as long as it really took.
    double frame(double since) {
        const Clock::time_point start = Clock::now();
        ctx.input = ui::Input{};
        ctx.time = ctx.activeTime = since;
        ctx.dt = 1.0 / 60;
        ui::gpuBeginFrame();
        ui::Game::instance().update(ctx);
        SDL_RenderFlush(renderer);
        return secondsSince(start);
    }

    std::string root, photoId;
    cairo_surface_t* surface = nullptr;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<ui::AppContext> app;
    ui::Ctx ctx;
};

// One for the process: the data directory's paths are taken once.
Table* shared = nullptr;

void BM_StartToPlayable1000Pieces(benchmark::State& state) {
    Table& table = *shared;
    double longest = 0, first = 0;
    int frames = 0;
    for (auto _ : state) {
        store::removePuzzle(table.photoId, 26, 39);
        ui::Game::instance().resetTo(ui::GameState{ui::Menu});
        table.frame(0);
        const Clock::time_point start = Clock::now();
        ui::Game::instance().resetTo(ui::GameState{ui::Playing, table.photoId, 26, 39});
        first = std::max(first, table.frame(0));
        do {
            longest = std::max(longest, table.frame(secondsSince(start)));
            ++frames;
            // The frame loop sleeps between frames while the worker cuts.
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        } while (ui::Game::instance().current->preparing() && secondsSince(start) < 30);
        if (ui::Game::instance().stack.back().kind != ui::Playing) {
            state.SkipWithError("the photo's game did not open");
        } else if (ui::Game::instance().current->preparing()) {
            state.SkipWithError("never playable");
        }
    }
    state.counters["longest_frame_ms"] = 1000 * longest;
    state.counters["first_frame_ms"] = 1000 * first;
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartToPlayable1000Pieces)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

// The pieces of a grid painted into an atlas and uploaded, as the table at 1920 x 1080 cuts
// them: from the same photograph, at the unit that fits the board into the window. Per piece
// and per device pixel of the pieces' boxes, since pieces of a small grid are larger.
void BM_CutAtlas(benchmark::State& state) {
    Table& table = *shared;
    const int rows = static_cast<int>(state.range(0)), cols = static_cast<int>(state.range(1));
    core::Puzzle puzzle(table.photoId, rows, cols, 1.5);
    const double unit = std::min(1500 / puzzle.boardW(), 900 / puzzle.boardH());
    const ui::PieceCut cut = ui::cutOf(puzzle, unit);
    bool pending = true;
    cairo_surface_t* photo = nullptr;
    const Clock::time_point loading = Clock::now();
    while (pending && secondsSince(loading) < 30) {
        photo = ui::boardImageSoon(table.photoId, 2500, 1667, &pending);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (photo == nullptr) {
        state.SkipWithError("the photograph did not load");
        return;
    }
    for (auto _ : state) {
        ui::PieceAtlas atlas;
        const Clock::time_point start = Clock::now();
        do {
            atlas.update(table.photoId, cut, puzzle.pieces, photo, false);
        } while (!atlas.ready() && secondsSince(start) < 30);
        if (!atlas.ready()) state.SkipWithError("the cut never ended");
    }
    const double pieces = rows * cols;
    state.counters["per piece"] = benchmark::Counter(
        pieces, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["per Mpx"] = benchmark::Counter(
        pieces * cut.boxW() * cut.boxH() / 1e6,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CutAtlas)
    ->ArgNames({"rows", "cols"})
    ->Args({5, 6})
    ->Args({10, 11})
    ->Args({20, 25})
    ->Args({26, 39})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    auto table = std::make_unique<Table>();
    shared = table.get();
    benchmark::RunSpecifiedBenchmarks();
    table.reset();
    return 0;
}
