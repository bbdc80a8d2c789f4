// Importing a 24-megapixel photograph, and decoding it at the import's size alone, against
// decoding it whole with stb_image, the way every other picture is read: the time and the
// peak memory of each, as ratios. Each measured run
// is a process of its own (this program started again), so the peak of one run is not the
// generator's or another run's.
//   bench_photo_import [RUNS]   (default 5; prints medians)
#include <stb/stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/child_run.h"
#include "platform/jpeg_codec.h"
#include "platform/photo_import.h"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr int kQuality = 90;

// A landscape with broad gradients, soft shapes and grain: it compresses like a photograph,
// to some bytes per pixel rather than the few a flat colour gives.
void paintPhoto(cairo_surface_t* s) {
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    uint32_t seed = 12345;
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        const double v = static_cast<double>(y) / kHeight;
        for (int x = 0; x < kWidth; ++x) {
            const double u = static_cast<double>(x) / kWidth;
            seed = seed * 1664525u + 1013904223u;
            const double grain = static_cast<double>(seed >> 24) / 255.0 - 0.5;
            const double hills = 0.55 + 0.1 * std::sin(u * 9) + 0.05 * std::sin(u * 31 + 1);
            const double leaves = std::sin(x * 0.21 + 4 * std::sin(y * 0.013)) *
                                  std::cos(y * 0.17 + 2 * std::sin(x * 0.007));
            double r, g, b;
            if (v < hills) {  // sky with clouds
                const double cloud = 0.5 + 0.5 * std::sin(u * 13 + std::sin(v * 17) * 2);
                r = 90 + 120 * v + 60 * cloud;
                g = 140 + 80 * v + 50 * cloud;
                b = 230 - 30 * v + 20 * cloud;
            } else {  // meadow with leaves
                r = 60 + 40 * leaves + 50 * u;
                g = 120 + 60 * leaves - 40 * (v - hills);
                b = 40 + 20 * leaves;
            }
            auto c = [&](double n) {
                return static_cast<uint32_t>(std::clamp(n + 24 * grain, 0.0, 255.0));
            };
            row[x] = c(r) << 16 | c(g) << 8 | c(b);
        }
    }
    cairo_surface_mark_dirty(s);
}

bool writePhoto(const std::string& path, size_t* bytes) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    paintPhoto(s);
    std::string jpeg;
    const bool encoded = platform::encodeJpeg(s, kQuality, platform::ChromaSampling::Half, &jpeg);
    cairo_surface_destroy(s);
    if (!encoded) return false;
    std::ofstream(path, std::ios::binary) << jpeg;
    *bytes = jpeg.size();
    return true;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// One measured run inside the child: prints its milliseconds, or fails.
int runChild(const std::string& what, const std::string& photo) {
    const auto start = std::chrono::steady_clock::now();
    if (what == "import") {
        char dir[] = "/tmp/vostrel_bench_import_XXXXXX";
        if (!mkdtemp(dir)) return 1;
        const platform::PhotoImport p = platform::importPhoto(photo, dir);
        const double ms = millisecondsSince(start);
        std::filesystem::remove_all(dir);
        if (p.status != platform::ImageStatus::Ok) return 1;
        std::printf("%.3f\n", ms);
        return 0;
    }
    if (what == "decode") {
        cairo_surface_t* s = platform::decodePhoto(photo, platform::kMaxImportedSide);
        const double ms = millisecondsSince(start);
        if (!s) return 1;
        cairo_surface_destroy(s);
        std::printf("%.3f\n", ms);
        return 0;
    }
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(photo.c_str(), &w, &h, &channels, 3);
    const double ms = millisecondsSince(start);
    if (!pixels || w != kWidth || h != kHeight) return 1;
    stbi_image_free(pixels);
    std::printf("%.3f\n", ms);
    return 0;
}

struct Run {
    double ms = 0;
    double peakMb = 0;
};

// One run in a process of its own: its time, as it prints it.
bool measure(const char* self, const char* what, const std::string& photo, Run* run) {
    bench::ChildRun child;
    if (!bench::runChild(self, what, photo, &child)) return false;
    run->ms = std::atof(child.output.c_str());
    run->peakMb = child.peakMb;
    return true;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) return runChild(argv[2], argv[3]);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    char dir[] = "/tmp/vostrel_bench_photo_XXXXXX";
    if (!mkdtemp(dir)) {
        std::fprintf(stderr, "kein temporäres Verzeichnis\n");
        return 1;
    }
    const std::string photo = std::string(dir) + "/photo.jpg";
    size_t bytes = 0;
    if (!writePhoto(photo, &bytes)) {
        std::fprintf(stderr, "das Testfoto ließ sich nicht schreiben\n");
        return 1;
    }

    // The runs of the three alternate, so a machine busy for a while slows all alike.
    const char* kinds[] = {"import", "decode", "stb"};
    std::vector<double> ms[3], mb[3];
    bool ok = true;
    for (int i = 0; i < runs && ok; ++i) {
        for (int k = 0; k < 3 && ok; ++k) {
            Run run;
            ok = measure("/proc/self/exe", kinds[k], photo, &run);
            ms[k].push_back(run.ms);
            mb[k].push_back(run.peakMb);
        }
    }
    std::filesystem::remove_all(dir);
    if (!ok) {
        std::fprintf(stderr, "ein Messlauf schlug fehl\n");
        return 1;
    }

    std::printf("%d x %d JPEG, quality %d, %.1f MB; median of %d runs each\n", kWidth, kHeight,
                kQuality, bytes / 1e6, runs);
    const std::string atSide = "decodePhoto at " + std::to_string(platform::kMaxImportedSide);
    const char* labels[] = {"importPhoto (copy + blur)", atSide.c_str(), "stb_image full decode"};
    std::printf("%-28s %10s %14s %12s %12s\n", "", "time ms", "peak RSS MB", "time / stb",
                "memory / stb");
    for (int k = 0; k < 3; ++k)
        std::printf("%-28s %10.1f %14.1f %12.2f %12.2f\n", labels[k], median(ms[k]), median(mb[k]),
                    median(ms[k]) / median(ms[2]), median(mb[k]) / median(mb[2]));
    return 0;
}
