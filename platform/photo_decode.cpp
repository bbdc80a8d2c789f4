#include "platform/photo_decode.h"

#include <string>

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

// Takes over `from`: the result replaces it, or it is destroyed when there is none.
cairo_surface_t* replaced(cairo_surface_t* from, cairo_surface_t* to) {
    cairo_surface_destroy(from);
    return to;
}

}  // namespace

cairo_surface_t* decodePhotoBytes(std::vector<unsigned char>&& bytes, int maxSide,
                                  ImageStatus* status) {
    cairo_surface_t* surface = nullptr;
    int orientation = 1;
    if (isJpeg(bytes)) {
        countDecode();
        JpegPicture jpeg = decodeJpeg(bytes.data(), bytes.size(), maxSide);
        std::vector<unsigned char>().swap(bytes);
        if (!jpeg.surface) {
            report(status, jpeg.status);
            return nullptr;
        }
        surface = jpeg.surface;
        orientation = jpeg.orientation;
    } else {
        std::string reason;
        surface = decodeWithStb(std::move(bytes), 0, 0, &reason);
        if (!surface) {
            report(status, ImageStatus::Unreadable);
            return nullptr;
        }
    }
    // Shrunk before it is turned: the box is square, so the order changes nothing but the
    // number of pixels moved.
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    fitInto(maxSide, &w, &h);
    if (w != cairo_image_surface_get_width(surface) || h != cairo_image_surface_get_height(surface))
        surface = replaced(surface, resampled(surface, w, h, {ResampleFilter::Area}));
    if (surface && orientation != 1)
        surface = replaced(surface, orientedCopy(surface, orientation));
    report(status, surface ? ImageStatus::Ok : ImageStatus::Unreadable);
    return surface;
}

cairo_surface_t* decodePhoto(const std::string& path, int maxSide, ImageStatus* status) {
    CheckedImage file = readCheckedImage(path);
    if (file.status != ImageStatus::Ok) {
        report(status, file.status);
        return nullptr;
    }
    return decodePhotoBytes(std::move(file.bytes), maxSide, status);
}

}  // namespace platform
