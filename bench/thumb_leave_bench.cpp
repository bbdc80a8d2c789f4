// Leaving the photo picker while its thumbnail workers decode 100-megapixel photos: how long
// the frame that leaves waits for the loader to go. The decode itself is not timed; between
// runs it is let finish, so that runs do not pile up.
//   bench_thumb_leave
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "ui/screens/photo_thumbs.h"

namespace {

constexpr int kSide = 10000;  // 100 megapixels, the most a photo may have
constexpr int kWorkers = 2;

// The folder with the photos, made once: a flat colour, so that writing it is quick.
const std::string& photoFolder() {
    static const std::string dir = [] {
        char tmpl[] = "/tmp/vostrel_bench_thumbs_XXXXXX";
        const std::string made = mkdtemp(tmpl) ? tmpl : "";
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSide, kSide);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 0.2, 0.5, 0.8);
        cairo_paint(cr);
        cairo_destroy(cr);
        for (int i = 0; i < kWorkers; ++i) {
            cairo_surface_write_to_png(s, (made + "/big" + std::to_string(i) + ".png").c_str());
        }
        cairo_surface_destroy(s);
        return made;
    }();
    return dir;
}

void waitFor(const std::atomic<int>& count, int n) {
    while (count.load() < n) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void BM_LeaveWhileDecodingHugePhotos(benchmark::State& state) {
    const std::string dir = photoFolder();
    for (auto _ : state) {
        state.PauseTiming();
        auto started = std::make_shared<std::atomic<int>>(0);
        auto finished = std::make_shared<std::atomic<int>>(0);
        auto loader = std::make_unique<ui::ThumbLoader>(
            dir + "/cache",
            [started, finished](const std::string& path, int side, const std::atomic<bool>&) {
                ++*started;
                cairo_surface_t* s = ui::squareThumb(path, side);
                ++*finished;
                return s;
            },
            kWorkers);
        for (int i = 0; i < kWorkers; ++i) {
            loader->request({dir + "/big" + std::to_string(i) + ".png", 1, 1, 256});
        }
        waitFor(*started, kWorkers);
        state.ResumeTiming();
        loader.reset();
        state.PauseTiming();
        waitFor(*finished, kWorkers);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LeaveWhileDecodingHugePhotos)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::filesystem::remove_all(photoFolder());
    return 0;
}
