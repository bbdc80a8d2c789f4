// An image file whose every pixel is chosen by the test, for decoders and the pictures cut from
// them.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>

// Writes a w x h image whose pixel colour is colorAt(x, y) as 0xRRGGBB. The decoder looks at
// the content, not the name, so a PNG may stand in for a level's JPEG.
inline void writePatternImage(const std::filesystem::path& path, int w, int h,
                              const std::function<uint32_t(int, int)>& colorAt) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    auto* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<uint32_t*>(data + y * stride)[x] = colorAt(x, y);
    cairo_surface_mark_dirty(s);
    cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
}
