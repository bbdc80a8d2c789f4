#include "platform/photo_import.h"

#include <sodium.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/blurred_photo.h"
#include "platform/decode_budget.h"
#include "platform/fs.h"
#include "platform/image_file.h"
#include "platform/jpeg_codec.h"
#include "platform/photo_decode.h"

namespace platform {

namespace {

// As the level photographs: sharp at twice the board's zoom, and a blurred variant that
// needs no detail.
constexpr int kPhotoQuality = 92;
constexpr int kBlurQuality = 80;
constexpr size_t kHashBytes = 8;
// The limit of an imported copy's side before the board's 200 % asked for more: a photo too
// large to decode even at this size is refused as it was then, and its blurred variant, which
// needs no detail, keeps it, as the level photographs' do.
constexpr int kFormerImportedSide = 2500;

// 16 hex digits of the content's 8-byte BLAKE2b hash.
std::string contentHash(const std::vector<unsigned char>& bytes) {
    static const bool ready = sodium_init() >= 0;
    if (!ready) return {};
    unsigned char hash[kHashBytes];
    if (crypto_generichash(hash, sizeof hash, bytes.data(), bytes.size(), nullptr, 0) != 0)
        return {};
    std::string hex;
    for (unsigned char b : hash) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", b);
        hex += digits;
    }
    return hex;
}

struct SurfaceOwner {
    explicit SurfaceOwner(cairo_surface_t* s) : s(s) {}
    ~SurfaceOwner() {
        if (s) cairo_surface_destroy(s);
    }
    SurfaceOwner(const SurfaceOwner&) = delete;
    SurfaceOwner& operator=(const SurfaceOwner&) = delete;
    cairo_surface_t* s;
};

bool writeJpeg(const std::string& path, cairo_surface_t* surface, int quality,
               ChromaSampling sampling) {
    std::string bytes;
    return surface && encodeJpeg(surface, quality, sampling, &bytes) &&
           fs::writeDurably(path, path + ".tmp", bytes);
}

bool isHashDigits(const std::string& s) {
    return s.size() == 2 * kHashBytes && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// A name writeJpeg gives a copy while it is written: "<hash>.jpg.tmp" or "<hash>_blur.jpg.tmp".
bool isTemporaryCopyName(const std::string& name) {
    const size_t digits = 2 * kHashBytes;
    if (name.size() < digits || !isHashDigits(name.substr(0, digits))) return false;
    const std::string tail = name.substr(digits);
    return tail == ".jpg.tmp" || tail == "_blur.jpg.tmp";
}

PhotoImport failed(ImageStatus status) {
    PhotoImport result;
    result.status = status;
    return result;
}

}  // namespace

int importSideFor(const std::vector<unsigned char>& bytes) {
    int side = kMaxImportedSide;
    while (side > kFormerImportedSide && decodeCost(bytes, side, side) > kDecodeBudgetBytes) {
        side = std::max(kFormerImportedSide, side * 4 / 5);
    }
    return side;
}

std::string importedCopyPath(const std::string& dir, const std::string& hash, bool blurred) {
    return dir + "/" + hash + (blurred ? "_blur.jpg" : ".jpg");
}

int removeImportLeftovers(const std::string& dir) {
    return fs::removeFilesNamed(dir, isTemporaryCopyName);
}

void removeImportedCopies(const std::string& dir, const std::string& hash) {
    // The copy first: a copy under its final name always has its blurred variant.
    fs::remove(importedCopyPath(dir, hash, false));
    fs::remove(importedCopyPath(dir, hash, true));
}

PhotoImport importPhoto(const std::string& path, const std::string& dir) {
    CheckedImage file = readCheckedImage(path);
    if (file.status != ImageStatus::Ok) return failed(file.status);
    PhotoImport result;
    result.hash = contentHash(file.bytes);
    if (result.hash.empty()) return failed(ImageStatus::Unreadable);
    const std::string copy = importedCopyPath(dir, result.hash, false);
    const std::string blurred = importedCopyPath(dir, result.hash, true);

    int blurW = 0;
    int blurH = 0;
    if (imageSize(copy, &result.width, &result.height) && imageSize(blurred, &blurW, &blurH)) {
        result.status = ImageStatus::Ok;
        return result;
    }

    ImageStatus status = ImageStatus::Unreadable;
    const int side = importSideFor(file.bytes);
    SurfaceOwner photo(decodePhotoBytes(std::move(file.bytes), side, &status));
    if (!photo.s) return failed(status);
    SurfaceOwner blur(blurredPhoto(photo.s, kFormerImportedSide));
    // The blurred variant first: a copy under its final name then always has both.
    if (!fs::ensureDir(dir) || !writeJpeg(blurred, blur.s, kBlurQuality, ChromaSampling::Half) ||
        !writeJpeg(copy, photo.s, kPhotoQuality, ChromaSampling::Full)) {
        PhotoImport notKept = failed(ImageStatus::Unreadable);
        notKept.notKept = true;
        return notKept;
    }
    result.status = ImageStatus::Ok;
    result.made = true;
    result.width = cairo_image_surface_get_width(photo.s);
    result.height = cairo_image_surface_get_height(photo.s);
    return result;
}

}  // namespace platform
