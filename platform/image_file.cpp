#include "platform/image_file.h"

#include <stb/stb_image.h>

#include <cstdint>
#include <cstring>

#include "platform/decode_budget.h"
#include "platform/deep_png.h"
#include "platform/jpeg_layout.h"
#include "platform/read_bounded.h"

namespace platform {

namespace {

// The whole file is held in memory while it is decoded. A 100-megapixel JPEG at the finest
// quality is some 30 to 60 MB, so 64 MiB admits every photograph within the pixel bound while
// keeping the bytes small beside the decoded pixels (300 MB at that bound).
constexpr size_t kMaxFileBytes = size_t{64} << 20;
// Enough for the header behind a camera's EXIF block and a colour profile or two; a probe
// reads no more, so a photo is judged at once however large the file.
constexpr size_t kHeadBytes = size_t{256} << 10;

bool hasPrefix(const std::vector<unsigned char>& bytes, const char* sig, size_t n) {
    return bytes.size() >= n && std::memcmp(bytes.data(), sig, n) == 0;
}

bool isPng(const std::vector<unsigned char>& bytes) {
    return hasPrefix(bytes, "\x89PNG\r\n\x1A\n", 8);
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

CheckedImage readFailure(const BoundedRead& file) {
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
    return failure(ImageStatus::Unreadable, "");
}

// What the decode takes at the least, at the smallest scale it may be asked for, as far as
// bytes (the whole file of fileSize bytes, or its head) tell: 0 when they do not.
int64_t leastDecodeCost(const std::vector<unsigned char>& bytes, int64_t fileSize) {
    PngHeader png;
    if (readPngHeader(bytes, &png)) {
        return fileSize + (isDeepPng(png)
                               ? deepPngBytes(png, deepPngFactor(png.width, png.height, 1))
                               : pngDecoderBytes(png, fileSize));
    }
    const JpegLayout layout = readJpegLayout(bytes.data(), bytes.size());
    return layout.framed ? fileSize + jpegDecoderBytes(layout, 8) : 0;
}

// The signature, the header's size and the least memory its decode takes, of bytes: the whole
// file or only its head. A head whose header lies beyond it is judged no further: its size is
// then not known (0 x 0), and the decode that reads the whole file tells.
CheckedImage judgeHeader(const std::vector<unsigned char>& bytes, bool whole, int64_t fileSize) {
    if (bytes.empty()) return failure(ImageStatus::Unreadable, "leere Datei");
    if (!isJpeg(bytes) && !isPng(bytes)) return failure(ImageStatus::NotJpegOrPng, "");
    CheckedImage c;
    // stb_image refuses a header whose pixels would pass its own bound as unreadable, which
    // would hide that the picture is merely too large.
    PngHeader png;
    if (readPngHeader(bytes, &png) && !withinImageBounds(png.width, png.height))
        return tooLarge(png.width, png.height);
    int channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &c.w, &c.h,
                               &channels)) {
        if (whole) return failure(ImageStatus::Unreadable, stbi_failure_reason());
        c.w = c.h = 0;
        c.status = ImageStatus::Ok;
        return c;
    }
    if (!withinImageBounds(c.w, c.h)) return tooLarge(c.w, c.h);
    const int64_t least = leastDecodeCost(bytes, fileSize);
    if (least > kDecodeBudgetBytes) {
        CheckedImage big = failure(ImageStatus::TooLarge, overBudget(least));
        big.w = c.w;
        big.h = c.h;
        return big;
    }
    c.status = ImageStatus::Ok;
    return c;
}

}  // namespace

bool isJpeg(const std::vector<unsigned char>& bytes) {
    return hasPrefix(bytes, "\xFF\xD8\xFF", 3);
}

bool readPngHeader(const std::vector<unsigned char>& bytes, PngHeader* out) {
    if (!isPng(bytes) || bytes.size() < 29 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return false;
    const auto be32 = [&](size_t at) {
        return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
               uint32_t{bytes[at + 2]} << 8 | uint32_t{bytes[at + 3]};
    };
    const uint32_t w = be32(16);
    const uint32_t h = be32(20);
    if (w == 0 || h == 0 || w > INT32_MAX || h > INT32_MAX) return false;
    out->width = static_cast<int>(w);
    out->height = static_cast<int>(h);
    out->bitDepth = bytes[24];
    out->colourType = bytes[25];
    out->interlaced = bytes[28] != 0;
    return true;
}

bool withinImageBounds(int w, int h) {
    return w <= kMaxImageSide && h <= kMaxImageSide &&
           static_cast<long long>(w) * h <= kMaxImagePixels;
}

CheckedImage readCheckedImage(const std::string& path) {
    BoundedRead file = readBounded(path, kMaxFileBytes);
    if (file.status != ReadStatus::Ok) return readFailure(file);
    CheckedImage c = judgeHeader(file.bytes, true, static_cast<int64_t>(file.bytes.size()));
    if (c.status == ImageStatus::Ok) c.bytes = std::move(file.bytes);
    return c;
}

CheckedImage probeImageFile(const std::string& path) {
    BoundedRead head = readHead(path, kHeadBytes);
    if (head.status == ReadStatus::Ok && head.size > static_cast<int64_t>(kMaxFileBytes)) {
        head.status = ReadStatus::TooBig;
    }
    if (head.status != ReadStatus::Ok) return readFailure(head);
    return judgeHeader(head.bytes, static_cast<int64_t>(head.bytes.size()) >= head.size, head.size);
}

}  // namespace platform
