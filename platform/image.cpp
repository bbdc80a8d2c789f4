/*
 * Turns a JPEG or PNG file into a cairo RGB24 surface that fits a box. decodeImage first looks for
 * an earlier failure of the same path and stamp; otherwise decodeChecked reads and checks the
 * file, asks for decode memory and picks a decoder: libjpeg for JPEG, the row-wise reader for deep
 * PNGs, stb_image for the rest. Their pixels go through toSurface, except a JPEG that already has
 * the target size. Failures in decodeChecked are printed to stderr and their status is noted for
 * the next call. imageSize and probeImage find the dimensions without decoding.
 */
#include "platform/image.h"

#include <stb/stb_image.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "platform/decode_budget.h"
#include "platform/deep_png.h"
#include "platform/image_failures.h"
#include "platform/image_file.h"
#include "platform/jpeg_codec.h"
#include "platform/outside_text.h"
#include "platform/record.h"
#include "platform/resample.h"

namespace platform {

namespace {

// Atomic, so that decodes on several threads can count without a lock.
std::atomic<long> decodeCount{0};

void tell(const std::string& name, ImageStatus status, const std::string& reason) {
    const std::string path = consoleText(name);
    switch (status) {
        case ImageStatus::Ok:
            return;
        case ImageStatus::Unreadable:
            std::fprintf(stderr, "[image] %s nicht lesbar: %s\n", path.c_str(), reason.c_str());
            return;
        case ImageStatus::NotJpegOrPng:
            std::fprintf(stderr, "[image] %s ist weder JPEG noch PNG\n", path.c_str());
            return;
        case ImageStatus::TooLarge:
            std::fprintf(stderr, "[image] %s zu groß: %s\n", path.c_str(), reason.c_str());
            return;
    }
}

Stamp stampOf(const std::string& path) {
    struct stat st {};
    Stamp s;
    // stat follows links, so the stamp describes the target. A failed call leaves just the errno
    // in it.
    if (::stat(path.c_str(), &st) != 0) {
        s.error = errno;
        return s;
    }
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtimeSec = st.st_mtim.tv_sec;
    s.mtimeNsec = st.st_mtim.tv_nsec;
    // The change time moves even when a rewritten file gets its old modification time back.
    s.ctimeSec = st.st_ctim.tv_sec;
    s.ctimeNsec = st.st_ctim.tv_nsec;
    return s;
}

ImageFailures& failedFiles() {
    return record<ImageFailures>();
}

struct Size {
    int w;
    int h;
};

// Fits w x h into the box without enlarging; a box side below 1 means no limit.
Size targetSize(int w, int h, int maxW, int maxH) {
    // One side without a limit lifts the limit on both.
    if (maxW < 1 || maxH < 1) return {w, h};
    // The tighter side decides: 4000 x 3000 into 1000 x 1000 gives ratios of 0.25 and 0.33, so
    // 1000 x 750.
    double t = std::min(static_cast<double>(maxW) / w, static_cast<double>(maxH) / h);
    if (t >= 1.0) return {w, h};
    // A very thin picture keeps at least one pixel: 5000 x 2 into 100 x 100 would otherwise round
    // to a height of 0.
    return {std::max(1, static_cast<int>(std::lround(w * t))),
            std::max(1, static_cast<int>(std::lround(h * t)))};
}

// Box filter: every output pixel is the truncated mean of the source block it covers.
std::vector<unsigned char> shrink(const PixelRows& src, int outW, int outH) {
    const int64_t w = src.width;
    const int64_t h = src.height;
    // Packed R, G, B bytes, or cairo's RGB24 words, whose bytes run B, G, R in memory here.
    const int step = src.packedRgb ? 3 : 4;
    const int red = src.packedRgb ? 0 : 2;
    const int blue = src.packedRgb ? 2 : 0;
    std::vector<unsigned char> out(static_cast<size_t>(outW) * outH * 3);
    for (int64_t y = 0; y < outH; ++y) {
        // Each block starts where the last one ended, so no row is skipped: 10 rows into 4 split
        // as 0-1, 2-4, 5-6 and 7-9. The products are 64-bit to leave room for large pictures.
        int64_t y0 = y * h / outH;
        // At least one row per block, or the count below could be 0 and the division fail.
        int64_t y1 = std::max((y + 1) * h / outH, y0 + 1);
        for (int64_t x = 0; x < outW; ++x) {
            int64_t x0 = x * w / outW;
            int64_t x1 = std::max((x + 1) * w / outW, x0 + 1);
            int64_t sum[3] = {0, 0, 0};
            for (int64_t sy = y0; sy < y1; ++sy) {
                const unsigned char* p =
                    src.data + static_cast<size_t>(sy) * src.stride + x0 * step;
                for (int64_t sx = x0; sx < x1; ++sx, p += step) {
                    sum[0] += p[red];
                    sum[1] += p[1];
                    sum[2] += p[blue];
                }
            }
            int64_t count = (x1 - x0) * (y1 - y0);
            unsigned char* dst = out.data() + (y * outW + x) * 3;
            for (int c = 0; c < 3; ++c) dst[c] = static_cast<unsigned char>(sum[c] / count);
        }
    }
    return out;
}

// The decoded pixels shrunk to target, as an RGB24 surface; null when there is no memory for
// it.
cairo_surface_t* toSurface(const PixelRows& src, Size target) {
    std::vector<unsigned char> packed;
    // The packed copy can be large; running out of memory for it becomes a null result, just as
    // when cairo has none.
    try {
        packed = shrink(src, target.w, target.h);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, target.w, target.h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < target.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        const unsigned char* in = packed.data() + static_cast<size_t>(y) * target.w * 3;
        // An RGB24 word holds red in bits 16 to 23, green in 8 to 15 and blue in the lowest eight.
        // Composing it as a number keeps this right in any byte order.
        for (int x = 0; x < target.w; ++x, in += 3)
            row[x] = (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | in[2];
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// A JPEG through libjpeg at the DCT scale that still covers target, then shrunk to it.
DecodedImage decodeJpegInto(const std::string& path, std::vector<unsigned char>&& bytes,
                            Size target, bool limited) {
    countDecode();
    JpegPicture jpeg =
        decodeJpeg(bytes.data(), bytes.size(), limited ? std::max(target.w, target.h) : 0);
    // Swapping with an empty vector gives the memory back at once, where clear() would keep the
    // capacity. The compressed bytes then do not lie beside the surface made for shrinking.
    std::vector<unsigned char>().swap(bytes);
    if (!jpeg.surface) {
        tell(path, jpeg.status, jpeg.reason);
        return {nullptr, jpeg.status};
    }
    cairo_surface_t* surface = jpeg.surface;
    // A surface that already has the target size is passed on as it is, without a second copy.
    if (cairo_image_surface_get_width(surface) != target.w ||
        cairo_image_surface_get_height(surface) != target.h) {
        cairo_surface_flush(surface);
        // Only borrows the surface's memory, so the surface may be destroyed no sooner than
        // toSurface has returned.
        const PixelRows rows{cairo_image_surface_get_data(surface),
                             cairo_image_surface_get_width(surface),
                             cairo_image_surface_get_height(surface),
                             static_cast<size_t>(cairo_image_surface_get_stride(surface)), false};
        cairo_surface_t* shrunk = toSurface(rows, target);
        cairo_surface_destroy(surface);
        // May be null, which the check below reports.
        surface = shrunk;
    }
    if (!surface) {
        tell(path, ImageStatus::Unreadable, "kein Speicher für das Bild");
        return {nullptr, ImageStatus::Unreadable};
    }
    return {surface, ImageStatus::Ok};
}

// A 16-bit PNG shrunk by a whole factor as its rows are read, then to target.
DecodedImage decodeDeepInto(const std::string& path, std::vector<unsigned char>&& bytes,
                            Size target, bool limited) {
    countDecode();
    PngHeader header;
    // The result needs no check, as decodeChecked has already read this header successfully from
    // the same bytes.
    readPngHeader(bytes, &header);
    // The longer sides are compared, so the first step never goes below the target there. 6000 x
    // 4000 for 900 x 600 takes factor 6, yields 1000 x 667 and leaves the rest to toSurface.
    const int factor =
        limited ? deepPngFactor(header.width, header.height, std::max(target.w, target.h)) : 1;
    std::vector<unsigned char> rgb;
    int w = 0;
    int h = 0;
    std::string reason;
    const bool read = decodeDeepPng(bytes, factor, &rgb, &w, &h, &reason);
    // Freed before toSurface allocates, to keep the peak low.
    std::vector<unsigned char>().swap(bytes);
    if (!read) {
        tell(path, ImageStatus::Unreadable, reason);
        return {nullptr, ImageStatus::Unreadable};
    }
    cairo_surface_t* surface =
        toSurface({rgb.data(), w, h, static_cast<size_t>(w) * 3, true}, target);
    if (!surface) {
        tell(path, ImageStatus::Unreadable, "kein Speicher für das Bild");
        return {nullptr, ImageStatus::Unreadable};
    }
    return {surface, ImageStatus::Ok};
}

DecodedImage decodeChecked(const std::string& path, int maxW, int maxH) {
    CheckedImage file = readCheckedImage(path);
    if (file.status != ImageStatus::Ok) {
        tell(path, file.status, file.reason);
        return {nullptr, file.status};
    }
    const int64_t cost = decodeCost(file.bytes, maxW, maxH);
    // A named object that lives until this function returns, so it spans whichever decoder runs
    // below as well as the shrinking. Asking comes before any pixels are allocated.
    const DecodeMemory memory(cost);
    if (!memory.granted()) {
        tell(path, ImageStatus::TooLarge, overBudget(cost));
        return {nullptr, ImageStatus::TooLarge};
    }
    const Size target = targetSize(file.w, file.h, maxW, maxH);
    // The same condition under which targetSize applies the box; the two must agree, or a decoder
    // would reduce a picture that is wanted whole.
    const bool limited = maxW > 0 && maxH > 0;
    if (isJpeg(file.bytes)) return decodeJpegInto(path, std::move(file.bytes), target, limited);
    PngHeader png;
    // Interlaced 16-bit PNGs fail this test and go on to stb_image.
    if (readPngHeader(file.bytes, &png) && isDeepPng(png))
        return decodeDeepInto(path, std::move(file.bytes), target, limited);
    std::string reason;
    StbPixels pixels;
    if (!decodeWithStb(std::move(file.bytes), &pixels, &reason)) {
        tell(path, ImageStatus::Unreadable, reason);
        return {nullptr, ImageStatus::Unreadable};
    }
    // Points into pixels, which frees them on return; toSurface has copied what it needs by then.
    const PixelRows rows{pixels.rgb, pixels.w, pixels.h, static_cast<size_t>(pixels.w) * 3, true};
    // Worked out again from the size stb_image reports, so the shrinking rests on the pixels
    // really there.
    cairo_surface_t* surface = toSurface(rows, targetSize(pixels.w, pixels.h, maxW, maxH));
    if (!surface) {
        tell(path, ImageStatus::Unreadable, "kein Speicher für das Bild");
        return {nullptr, ImageStatus::Unreadable};
    }
    return {surface, ImageStatus::Ok};
}

}  // namespace

// Called before each decoder starts, so failed attempts count too.
void countDecode() {
    ++decodeCount;
}

StbPixels::~StbPixels() {
    // The buffer comes from stb_image and must go back through its own free function.
    if (rgb) stbi_image_free(rgb);
}

bool decodeWithStb(std::vector<unsigned char>&& bytes, StbPixels* out, std::string* reason) {
    countDecode();
    int channels = 0;
    // The 3 asks for packed RGB whatever the file holds; channels receives the file's own count
    // and is not used further.
    out->rgb = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &out->w, &out->h,
                                     &channels, 3);
    // The file's bytes are not needed beside the decoded pixels and the shrunk copy.
    std::vector<unsigned char>().swap(bytes);
    if (!out->rgb) *reason = stbi_failure_reason();
    return out->rgb != nullptr;
}

DecodedImage decodeImage(const std::string& path, int maxW, int maxH) {
    // Taken before the file is read. If the file changes during the decode, a failure is noted
    // under the old stamp and the new content gets its own attempt.
    const Stamp stamp = stampOf(path);
    // A known failure returns its status without reading the file or printing the message again.
    if (std::optional<ImageStatus> known = failedFiles().find(path, stamp))
        return {nullptr, *known};
    DecodedImage image = decodeChecked(path, maxW, maxH);
    failedFiles().note(path, stamp, image.status);
    return image;
}

// For callers that need no reason: null on any failure. The surface is theirs to destroy.
cairo_surface_t* loadImage(const std::string& path, int maxW, int maxH) {
    return decodeImage(path, maxW, maxH).surface;
}

bool imageSize(const std::string& path, int* w, int* h) {
    // The head tells nearly always; only a header further on needs the whole file.
    CheckedImage file = probeImageFile(path);
    // An Ok status with no width means the head held no size, so the whole file is read.
    if (file.status == ImageStatus::Ok && file.w < 1) file = readCheckedImage(path);
    if (file.w < 1 || file.h < 1) return false;
    *w = file.w;
    *h = file.h;
    return true;
}

ImageStatus probeImage(const std::string& path, int* w, int* h) {
    const CheckedImage file = probeImageFile(path);
    // The status can be Ok while *w and *h stay untouched, when the size was not found; callers
    // should set them beforehand.
    if (file.w > 0 && file.h > 0) {
        *w = file.w;
        *h = file.h;
    }
    return file.status;
}

long imageDecodes() {
    return decodeCount.load();
}

}  // namespace platform
