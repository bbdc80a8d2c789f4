/*
 * Finds the orientation in a JPEG's EXIF payload and makes an upright copy of a picture from it.
 * exifOrientation checks the mark, wraps the rest in a Tiff, which settles the byte order first
 * because each later read depends on it, and lets orientationIn search the first directory.
 * orientedCopy works backwards: for each pixel of the result, sourceOf names the stored pixel to
 * fetch, so the result has no gaps. Whatever cannot be read as an orientation becomes 1, which
 * sourceOf maps to a plain copy.
 */
#include "platform/exif_orientation.h"

#include <cstdint>
#include <cstring>

namespace platform {

namespace {

constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kShortType = 3;
// Tag and type take two bytes each, count and value four each.
constexpr size_t kEntryBytes = 12;

// The TIFF structure after the "Exif\0\0" mark, read in its own byte order; every read is
// checked against its end.
class Tiff {
  public:
    Tiff(const unsigned char* data, size_t size) : data_(data), size_(size) {}

    bool readByteOrder() {
        // Eight bytes hold the byte-order mark and the offset of the first directory.
        if (size_ < 8) return false;
        if (std::memcmp(data_, "II*\0", 4) == 0) {
            little_ = true;
            return true;
        }
        if (std::memcmp(data_, "MM\0*", 4) == 0) {
            little_ = false;
            return true;
        }
        return false;
    }

    bool u16(size_t at, uint16_t* v) const {
        // Subtracting after the first test avoids at + 2, which could wrap for a huge offset.
        if (at > size_ || size_ - at < 2) return false;
        const unsigned char* p = data_ + at;
        *v = little_ ? static_cast<uint16_t>(p[0] | p[1] << 8)
                     : static_cast<uint16_t>(p[0] << 8 | p[1]);
        return true;
    }

    bool u32(size_t at, uint32_t* v) const {
        // a is the half that comes first in the file: the low one in little-endian data, the high
        // one otherwise. The bytes 08 00 00 00 after II give a = 8, b = 0 and so 8.
        uint16_t a = 0;
        uint16_t b = 0;
        if (!u16(at, &a) || !u16(at + 2, &b)) return false;
        *v = little_ ? (uint32_t{b} << 16 | a) : (uint32_t{a} << 16 | b);
        return true;
    }

  private:
    const unsigned char* data_;
    size_t size_;
    bool little_ = true;
};

int orientationIn(const Tiff& tiff) {
    uint32_t ifd = 0;
    uint16_t entries = 0;
    // Offsets count from the start of the TIFF structure, not of the payload.
    if (!tiff.u32(4, &ifd) || !tiff.u16(ifd, &entries)) return 1;
    for (uint16_t i = 0; i < entries; ++i) {
        // The entries follow the two-byte count: with the directory at 8 they start at 10, 22, 34.
        const size_t at = size_t{ifd} + 2 + i * kEntryBytes;
        uint16_t tag = 0;
        uint16_t type = 0;
        uint32_t count = 0;
        uint16_t value = 0;
        // A single SHORT sits in the first two bytes of the value field in either byte order, so a
        // 16-bit read at 8 is right for the tag sought; for other tags the value is ignored.
        if (!tiff.u16(at, &tag) || !tiff.u16(at + 2, &type) || !tiff.u32(at + 4, &count) ||
            !tiff.u16(at + 8, &value))
            return 1;
        if (tag != kOrientationTag) continue;
        // The first entry with the tag decides; a malformed one is not searched past.
        if (type != kShortType || count != 1 || value < 1 || value > 8) return 1;
        return value;
    }
    return 1;
}

// Where the pixel seen at (x, y) lies in the stored w x h picture.
void sourceOf(int orientation, int x, int y, int w, int h, int* sx, int* sy) {
    // For 6 and a stored 4 x 3 picture the result is 3 x 4: its top left pixel comes from (0, 2),
    // the stored bottom left, and its top right from (0, 0).
    switch (orientation) {
        case 2:  // mirrored left to right
            *sx = w - 1 - x;
            *sy = y;
            return;
        case 3:  // turned half round
            *sx = w - 1 - x;
            *sy = h - 1 - y;
            return;
        case 4:  // mirrored top to bottom
            *sx = x;
            *sy = h - 1 - y;
            return;
        case 5:  // mirrored along the main diagonal
            *sx = y;
            *sy = x;
            return;
        case 6:  // stored a quarter turn anticlockwise: shown turned clockwise
            *sx = y;
            *sy = h - 1 - x;
            return;
        case 7:  // mirrored along the other diagonal
            *sx = w - 1 - y;
            *sy = h - 1 - x;
            return;
        case 8:  // stored a quarter turn clockwise: shown turned anticlockwise
            *sx = w - 1 - y;
            *sy = x;
            return;
        default:
            *sx = x;
            *sy = y;
            return;
    }
}

}  // namespace

int exifOrientation(const unsigned char* payload, size_t size) {
    static const char kMark[] = "Exif\0";  // with its terminator, six bytes
    if (!payload || size < sizeof kMark || std::memcmp(payload, kMark, sizeof kMark) != 0) return 1;
    Tiff tiff(payload + sizeof kMark, size - sizeof kMark);
    return tiff.readByteOrder() ? orientationIn(tiff) : 1;
}

cairo_surface_t* orientedCopy(cairo_surface_t* src, int orientation) {
    // Drawing still pending in cairo must reach the memory before it is read directly. src has to
    // be an image surface with 32-bit pixels, as they are copied as whole words.
    cairo_surface_flush(src);
    const int w = cairo_image_surface_get_width(src);
    const int h = cairo_image_surface_get_height(src);
    const bool swapped = orientation >= 5 && orientation <= 8;
    const int outW = swapped ? h : w;
    const int outH = swapped ? w : h;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, outW, outH);
    if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) {
        // On failure cairo returns an error object, not null, and it is released like any surface.
        cairo_surface_destroy(out);
        return nullptr;
    }
    const unsigned char* in = cairo_image_surface_get_data(src);
    const int inStride = cairo_image_surface_get_stride(src);
    unsigned char* data = cairo_image_surface_get_data(out);
    const int stride = cairo_image_surface_get_stride(out);
    for (int y = 0; y < outH; ++y) {
        // Rows are found through the stride in bytes, which may exceed four times the width.
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < outW; ++x) {
            int sx = 0;
            int sy = 0;
            sourceOf(orientation, x, y, w, h, &sx, &sy);
            row[x] = reinterpret_cast<const uint32_t*>(in + static_cast<size_t>(sy) * inStride)[sx];
        }
    }
    // Tells cairo that the pixels were changed without its drawing calls.
    cairo_surface_mark_dirty(out);
    return out;
}

}  // namespace platform
