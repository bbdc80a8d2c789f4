// Fills a folder with small JPEG photos for the photo picker's scene, each a different
// pattern, so that every thumbnail has to be made from a file of its own.
//   bench_picker_photos DIR COUNT
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/fs.h"
#include "platform/jpeg_codec.h"

namespace {

constexpr int kW = 640;
constexpr int kH = 480;

// Returns a new RGB24 surface that the caller must destroy. The picture depends on i alone, so a
// rerun draws the same set.
cairo_surface_t* pattern(int i) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
    cairo_t* cr = cairo_create(s);
    const double hue = i * 0.618;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, kW, kH);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.5 + 0.5 * std::sin(hue), 0.5 + 0.5 * std::sin(hue + 2),
                                     0.5 + 0.5 * std::sin(hue + 4));
    cairo_pattern_add_color_stop_rgb(g, 1, 0.5 + 0.5 * std::cos(hue), 0.3,
                                     0.5 + 0.5 * std::cos(hue + 1));
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context holds its own reference to the gradient, so this only drops ours.
    cairo_pattern_destroy(g);
    for (int k = 0; k < 12; ++k) {
        cairo_set_source_rgba(cr, (k * 37 + i) % 255 / 255.0, (k * 71 + 2 * i) % 255 / 255.0,
                              (k * 13 + 3 * i) % 255 / 255.0, 0.7);
        // The centre stays inside the picture but the radius is 20 to 109, so circles may be cut
        // at the edge: i = 0, k = 5 gives centre (15, 5), radius 75.
        cairo_arc(cr, (k * 131 + i * 17) % kW, (k * 97 + i * 29) % kH, 20 + (k * 11 + i) % 90, 0,
                  2 * M_PI);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    // Cairo requires a flush before the surface's pixels are read directly.
    cairo_surface_flush(s);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 2 ? std::atoi(argv[2]) : 0;
    // With fewer than two arguments count is 0, so the test stops before argv[1] is used; a COUNT
    // that is no number also ends here.
    if (count < 1 || !platform::fs::ensureDir(argv[1])) {
        std::fprintf(stderr, "Aufruf: %s ORDNER ANZAHL\n", argv[0]);
        return 2;
    }
    for (int i = 0; i < count; ++i) {
        cairo_surface_t* s = pattern(i);
        std::string bytes;
        const bool encoded = platform::encodeJpeg(s, 85, platform::ChromaSampling::Half, &bytes);
        cairo_surface_destroy(s);
        char name[32];
        std::snprintf(name, sizeof name, "/photo_%04d.jpg", i);
        // A failed encoding leaves f null, so it shares the error exit below with a failed open;
        // photos already written stay in the folder.
        FILE* f = encoded ? std::fopen((std::string(argv[1]) + name).c_str(), "wb") : nullptr;
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
            std::fprintf(stderr, "%s%s nicht geschrieben\n", argv[1], name);
            if (f) std::fclose(f);
            return 1;
        }
        std::fclose(f);
    }
    return 0;
}
