// Photo files for offering: a real PNG, and files that only look like one up to a point.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace offer_test {

// A PNG of one colour.
inline void writePng(const std::string& path, int w, int h, double r, double g, double b) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
}

inline void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A PNG signature and a header claiming w x h pixels, and nothing after it.
inline std::vector<unsigned char> pngHeader(uint32_t w, uint32_t h) {
    std::vector<unsigned char> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                        0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (uint32_t side : {w, h}) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back((side >> shift) & 0xFF);
    }
    bytes.insert(bytes.end(), {8, 2, 0, 0, 0, 0, 0, 0, 0});
    return bytes;
}

// A JPEG whose frame header gives 64 x 48 pixels, without tables or scan data to decode.
inline std::vector<unsigned char> jpegHeaderOnly() {
    return {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x30, 0x00, 0x40, 0x03,
            0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xFF, 0xD9};
}

}  // namespace offer_test
