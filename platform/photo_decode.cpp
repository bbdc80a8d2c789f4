/*
 * Turns a photo's bytes into a cairo surface that fits a square of maxSide, by one of three
 * routes: deep PNGs row by row, JPEGs through libjpeg-turbo, everything else through stb_image.
 * The decoding budget is claimed before any route starts. Each route decodes, shrinks by area
 * averaging where needed and reports its outcome through the optional status.
 */
#include "platform/photo_decode.h"

#include <string>

#include "platform/decode_budget.h"
#include "platform/deep_png.h"
#include "platform/exif_orientation.h"
#include "platform/image_file.h"
#include "platform/jpeg_codec.h"
#include "platform/photo_import.h"
#include "platform/resample.h"

namespace platform {

namespace {

void report(ImageStatus* status, ImageStatus value) {
    if (status) *status = value;
}

// Destroys `from` and hands back `to`, which was made from it (null when making it failed).
cairo_surface_t* replaced(cairo_surface_t* from, cairo_surface_t* to) {
    // The caller's argument has already been evaluated, so `from` was still alive while `to` was
    // made from it.
    cairo_surface_destroy(from);
    return to;
}

}  // namespace

cairo_surface_t* decodePhotoBytes(std::vector<unsigned char>&& bytes, int maxSide,
                                  ImageStatus* status) {
    // Named, so that the claim lasts until the function returns, and made first, while bytes still
    // holds the file.
    const DecodeMemory memory(decodeCost(bytes, maxSide, maxSide));
    if (!memory.granted()) {
        report(status, ImageStatus::TooLarge);
        return nullptr;
    }
    PngHeader png;
    if (readPngHeader(bytes, &png) && isDeepPng(png)) {
        // Shrunk by a whole factor as its rows are read, then to the size asked for.
        countDecode();
        std::vector<unsigned char> rgb;
        int readW = 0;
        int readH = 0;
        std::string reason;
        const bool read = decodeDeepPng(bytes, deepPngFactor(png.width, png.height, maxSide), &rgb,
                                        &readW, &readH, &reason);
        // Swapping with an empty vector gives the memory back, which clear() need not do, before
        // the resampled surface is allocated.
        std::vector<unsigned char>().swap(bytes);
        if (!read) {
            report(status, ImageStatus::Unreadable);
            return nullptr;
        }
        // Fitted from the stored size rather than readW and readH, so the rounding of the whole
        // factor does not shift the proportions.
        int w = png.width;
        int h = png.height;
        fitInto(maxSide, &w, &h);
        const PixelRows rows{rgb.data(), readW, readH, static_cast<size_t>(readW) * 3, true};
        cairo_surface_t* surface = resampled(rows, w, h, {ResampleFilter::Area});
        report(status, surface ? ImageStatus::Ok : ImageStatus::Unreadable);
        return surface;
    }
    if (!isJpeg(bytes)) {
        // stb_image's pixels are shrunk as they are, without a full-size surface beside them.
        StbPixels pixels;
        std::string reason;
        if (!decodeWithStb(std::move(bytes), &pixels, &reason)) {
            report(status, ImageStatus::Unreadable);
            return nullptr;
        }
        int w = pixels.w;
        int h = pixels.h;
        fitInto(maxSide, &w, &h);
        // Only points into pixels, which therefore has to outlive the resampling.
        const PixelRows rows{pixels.rgb, pixels.w, pixels.h, static_cast<size_t>(pixels.w) * 3,
                             true};
        cairo_surface_t* surface = resampled(rows, w, h, {ResampleFilter::Area});
        report(status, surface ? ImageStatus::Ok : ImageStatus::Unreadable);
        return surface;
    }
    countDecode();
    // The DCT scale does the coarse part: at maxSide 2500 a 6000 x 4000 photo is decoded at 1/2 to
    // 3000 x 2000, since 1/4 would give only 1500.
    JpegPicture jpeg = decodeJpeg(bytes.data(), bytes.size(), maxSide);
    std::vector<unsigned char>().swap(bytes);
    if (!jpeg.surface) {
        // Passed on as it is, so that too large stays distinct from unreadable.
        report(status, jpeg.status);
        return nullptr;
    }
    cairo_surface_t* surface = jpeg.surface;
    // Shrunk before it is turned: the box is square, so the order changes nothing but the
    // number of pixels moved.
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    fitInto(maxSide, &w, &h);
    // A picture that already has the fitted size skips the extra copy.
    if (w != cairo_image_surface_get_width(surface) || h != cairo_image_surface_get_height(surface))
        surface = replaced(surface, resampled(surface, w, h, {ResampleFilter::Area}));
    // A failed shrink has left surface null by now, and that falls through to the report below.
    if (surface && jpeg.orientation != 1)
        surface = replaced(surface, orientedCopy(surface, jpeg.orientation));
    report(status, surface ? ImageStatus::Ok : ImageStatus::Unreadable);
    return surface;
}

cairo_surface_t* decodePhoto(const std::string& path, int maxSide, ImageStatus* status) {
    CheckedImage file = readCheckedImage(path);
    if (file.status != ImageStatus::Ok) {
        report(status, file.status);
        return nullptr;
    }
    // Moved, not copied, so the decoder can free the file's bytes as soon as it is done with them.
    return decodePhotoBytes(std::move(file.bytes), maxSide, status);
}

}  // namespace platform
