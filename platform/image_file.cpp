#include "platform/image_file.h"

#include <stb/stb_image.h>

#include <cstdint>
#include <cstring>

#include "platform/read_bounded.h"

namespace platform {

namespace {

// The whole file is held in memory while it is decoded. A 100-megapixel JPEG at the finest
// quality is some 30 to 60 MB, so 64 MiB admits every photograph within the pixel bound while
// keeping the bytes small beside the decoded pixels (300 MB at that bound).
constexpr size_t kMaxFileBytes = size_t{64} << 20;

bool hasPrefix(const std::vector<unsigned char>& bytes, const char* sig, size_t n) {
    return bytes.size() >= n && std::memcmp(bytes.data(), sig, n) == 0;
}

bool isPng(const std::vector<unsigned char>& bytes) {
    return hasPrefix(bytes, "\x89PNG\r\n\x1A\n", 8);
}

// A PNG's size straight from its header chunk. stb_image refuses a header whose pixels would
// pass its own bound as unreadable, which would hide that the picture is merely too large.
bool pngHeaderSize(const std::vector<unsigned char>& bytes, int* w, int* h) {
    if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return false;
    const auto be32 = [&](size_t at) {
        return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
               uint32_t{bytes[at + 2]} << 8 | uint32_t{bytes[at + 3]};
    };
    const uint32_t pw = be32(16);
    const uint32_t ph = be32(20);
    if (pw == 0 || ph == 0 || pw > INT32_MAX || ph > INT32_MAX) return false;
    *w = static_cast<int>(pw);
    *h = static_cast<int>(ph);
    return true;
}

CheckedImage tooLarge(int w, int h) {
    CheckedImage big;
    big.status = ImageStatus::TooLarge;
    big.reason = std::to_string(w) + " × " + std::to_string(h) + " Pixel, höchstens " +
                 std::to_string(kMaxImageSide) + " je Seite und " +
                 std::to_string(kMaxImagePixels / 1000000) + " Megapixel";
    big.w = w;
    big.h = h;
    return big;
}

CheckedImage failure(ImageStatus status, std::string reason) {
    CheckedImage c;
    c.status = status;
    c.reason = std::move(reason);
    return c;
}

}  // namespace

bool isJpeg(const std::vector<unsigned char>& bytes) {
    return hasPrefix(bytes, "\xFF\xD8\xFF", 3);
}

bool withinImageBounds(int w, int h) {
    return w <= kMaxImageSide && h <= kMaxImageSide &&
           static_cast<long long>(w) * h <= kMaxImagePixels;
}

CheckedImage readCheckedImage(const std::string& path) {
    BoundedRead file = readBounded(path, kMaxFileBytes);
    switch (file.status) {
        case ReadStatus::Ok:
            break;
        case ReadStatus::Missing:
            return failure(ImageStatus::Unreadable, "Datei fehlt");
        case ReadStatus::NotRegular:
            return failure(ImageStatus::Unreadable, "keine gewöhnliche Datei");
        case ReadStatus::TooBig:
            return failure(ImageStatus::TooLarge, std::to_string(file.size) + " Bytes, höchstens " +
                                                      std::to_string(kMaxFileBytes));
        case ReadStatus::Failed:
            return failure(ImageStatus::Unreadable, std::strerror(file.error));
    }
    if (file.bytes.empty()) return failure(ImageStatus::Unreadable, "leere Datei");
    if (!isJpeg(file.bytes) && !isPng(file.bytes)) return failure(ImageStatus::NotJpegOrPng, "");
    CheckedImage c;
    if (isPng(file.bytes) && pngHeaderSize(file.bytes, &c.w, &c.h) && !withinImageBounds(c.w, c.h))
        return tooLarge(c.w, c.h);
    int channels = 0;
    if (!stbi_info_from_memory(file.bytes.data(), static_cast<int>(file.bytes.size()), &c.w, &c.h,
                               &channels))
        return failure(ImageStatus::Unreadable, stbi_failure_reason());
    if (!withinImageBounds(c.w, c.h)) return tooLarge(c.w, c.h);
    c.status = ImageStatus::Ok;
    c.bytes = std::move(file.bytes);
    return c;
}

}  // namespace platform
