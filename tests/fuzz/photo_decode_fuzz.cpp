// libFuzzer target: the JPEG decoder, the 16-bit PNG reader, the EXIF reader and the decoding
// budget's reading of headers on arbitrary bytes, as a photo the player picks may hold anything.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/decode_budget.h"
#include "platform/deep_png.h"
#include "platform/exif_orientation.h"
#include "platform/jpeg_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int orientation = platform::exifOrientation(data, size);
    if (orientation < 1 || orientation > 8) std::abort();
    const std::vector<unsigned char> bytes(data, data + size);
    if (platform::decodeCost(bytes, 64, 64) < static_cast<int64_t>(size)) std::abort();
    platform::PngHeader png;
    if (platform::readPngHeader(bytes, &png) && platform::isDeepPng(png) &&
        platform::withinImageBounds(png.width, png.height)) {
        std::vector<unsigned char> rgb;
        int w = 0;
        int h = 0;
        std::string reason;
        const int factor = platform::deepPngFactor(png.width, png.height, 64);
        if (platform::decodeDeepPng(bytes, factor, &rgb, &w, &h, &reason) &&
            rgb.size() != static_cast<size_t>(w) * h * 3)
            std::abort();
    }
    // A small size, so the decoder takes its DCT scales and a header's huge size costs little.
    const platform::JpegPicture picture = platform::decodeJpeg(data, size, 64);
    if ((picture.surface != nullptr) != (picture.status == platform::ImageStatus::Ok)) std::abort();
    if (picture.surface) {
        if (picture.orientation < 1 || picture.orientation > 8) std::abort();
        cairo_surface_t* upright = platform::orientedCopy(picture.surface, picture.orientation);
        if (upright) cairo_surface_destroy(upright);
        cairo_surface_destroy(picture.surface);
    }
    return 0;
}
