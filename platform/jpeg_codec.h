// JPEG through libjpeg-turbo: decoding at a reduced DCT scale and writing RGB24 surfaces.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <string>

#include "platform/image.h"

namespace platform {

struct JpegPicture {
    cairo_surface_t* surface = nullptr;  // RGB24, as stored (not yet upright); owned by the caller
    ImageStatus status = ImageStatus::Unreadable;
    std::string reason;   // German, for a console line, when there is no surface
    int orientation = 1;  // from the EXIF block, 1 to 8
    int scaleDenom = 1;   // decoded at 1/scaleDenom of the stored size: 1, 2, 4 or 8
};

// The DCT scale's denominator (8, 4, 2 or 1) decodeJpeg takes for a w x h picture: the
// smallest scale whose long side still reaches minLongSide; below 1, full size.
int jpegScaleFor(int w, int h, int minLongSide);

// Decodes a JPEG at jpegScaleFor's scale. Greyscale, RGB, YCbCr, CMYK and YCCK are taken.
// A file that ends before the end of its last scan's data is refused; one lacking only its EOI
// is taken; other damage the decoder passes over (stray bytes between segments, a broken code)
// leaves a damaged picture. A file of more than 100 scans is refused as unreadable before any
// is decoded, and one whose coefficients and output would pass the decoding budget as too large
// from its headers. Says nothing on standard error and never exits.
JpegPicture decodeJpeg(const unsigned char* data, size_t size, int minLongSide);

enum class ChromaSampling {
    Full,  // 4:4:4, colour as sharp as brightness
    Half,  // 4:2:0, colour at half the resolution both ways
};

// The JPEG encoding of an RGB24 surface at quality 1 to 100; false (nothing written to *out)
// when the encoder failed.
bool encodeJpeg(cairo_surface_t* surface, int quality, ChromaSampling sampling, std::string* out);

}  // namespace platform
