/*
 * Blurs a photo by shrinking it, smoothing the small copy and enlarging that again, with each
 * intermediate surface destroyed as soon as the next pass is done with it.
 */
#include "platform/blurred_photo.h"

#include "platform/resample.h"

namespace platform {

namespace {

constexpr int kTinySide = 48;
constexpr double kBlurSigma = 1.5;
// ImageMagick's Gaussian resize filter, which make-levels.sh enlarges with.
constexpr double kEnlargeSigma = 0.5;

}  // namespace

cairo_surface_t* blurredPhoto(cairo_surface_t* src, int maxSide) {
    int w = cairo_image_surface_get_width(src);
    int h = cairo_image_surface_get_height(src);
    // w and h become the size of the result; the tiny size is derived from them, not from src.
    fitInto(maxSide, &w, &h);
    int tinyW = w;
    int tinyH = h;
    fitInto(kTinySide, &tinyW, &tinyH);
    cairo_surface_t* tiny = resampled(src, tinyW, tinyH, {ResampleFilter::Area});
    if (!tiny) return nullptr;
    cairo_surface_t* blurred =
        resampled(tiny, tinyW, tinyH, {ResampleFilter::Gaussian, kBlurSigma});
    // Released before the null check, so a failed blur does not leak it.
    cairo_surface_destroy(tiny);
    if (!blurred) return nullptr;
    cairo_surface_t* out = resampled(blurred, w, h, {ResampleFilter::Gaussian, kEnlargeSigma});
    cairo_surface_destroy(blurred);
    return out;
}

}  // namespace platform
