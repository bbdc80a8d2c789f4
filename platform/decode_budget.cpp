#include "platform/decode_budget.h"

#include <algorithm>
#include <cstdint>

#include "platform/deep_png.h"
#include "platform/jpeg_codec.h"
#include "platform/record.h"

namespace platform {

namespace {

// libjpeg's row buffers, tables and the like: a few rows of the widest component at most.
int64_t jpegRowBytes(const JpegLayout& layout) {
    return (int64_t{4} << 20) + int64_t{layout.width} * layout.components * 64;
}

int channelsOf(int colourType) {
    switch (colourType) {
        case 0:  // grey
        case 3:  // palette, expanded afterwards
            return 1;
        case 4:  // grey and alpha
            return 2;
        case 6:  // RGBA
            return 4;
        default:  // RGB
            return 3;
    }
}

// The result box's size for a w x h picture, as decodeImage and decodePhoto fit it.
int64_t resultPixels(int w, int h, int maxW, int maxH) {
    if (maxW < 1 || maxH < 1) return int64_t{w} * h;
    const double t = std::min({1.0, static_cast<double>(maxW) / w, static_cast<double>(maxH) / h});
    return (static_cast<int64_t>(w * t) + 1) * (static_cast<int64_t>(h * t) + 1);
}

}  // namespace

int64_t jpegDecoderBytes(const JpegLayout& layout, int scaleDenom) {
    const int64_t d = std::max(1, scaleDenom);
    const int64_t coefficients = layout.buffered ? layout.blocks * 64 * 2 : 0;
    const int64_t output = (layout.width + d - 1) / d * ((layout.height + d - 1) / d) * 4;
    return coefficients + output + jpegRowBytes(layout);
}

int64_t pngDecoderBytes(const PngHeader& header, int64_t fileBytes) {
    const int64_t w = header.width;
    const int64_t h = header.height;
    const int64_t pixels = w * h;
    const int n = channelsOf(header.colourType);
    const int64_t depth = std::clamp(header.bitDepth, 1, 16);
    const int64_t sample = depth > 8 ? 2 : 1;
    const bool palette = header.colourType == 3;
    // The inflated rows, each with its filter byte, while the compressed data is still held...
    const int64_t raw = h * (1 + (w * n * depth + 7) / 8);
    const int64_t inflating = fileBytes + raw;
    // ...then de-filtered into the picture beside them (an interlaced one pass by pass)...
    const int64_t made = pixels * n * sample;
    const int64_t filtering = raw + made + (header.interlaced ? made / 2 : 0);
    // ...a palette spelt out into RGBA while the rows are still there...
    const int64_t spelt = palette ? raw + made + pixels * 4 : 0;
    // ...then brought to RGB, and 16-bit samples to 8.
    const int64_t converting = (palette ? pixels * 4 : made) + pixels * 3 * sample;
    const int64_t narrowing = sample == 2 ? pixels * 9 : 0;
    return std::max({inflating, filtering, spelt, converting, narrowing});
}

int64_t decodeCost(const std::vector<unsigned char>& bytes, int maxW, int maxH) {
    const int64_t file = static_cast<int64_t>(bytes.size());
    if (isJpeg(bytes)) {
        const JpegLayout layout = readJpegLayout(bytes.data(), bytes.size());
        if (!layout.framed || layout.width < 1 || layout.height < 1) return file;
        const int64_t result = resultPixels(layout.width, layout.height, maxW, maxH);
        const int longSide = maxW < 1 || maxH < 1 ? 0 : std::max(maxW, maxH);
        const int denom = jpegScaleFor(layout.width, layout.height, longSide);
        return file + jpegDecoderBytes(layout, denom) + result * 8;
    }
    PngHeader header;
    if (!readPngHeader(bytes, &header)) return file;
    // Past the pixel bound, nothing is decoded; the sums below stay far from overflowing.
    if (!withinImageBounds(header.width, header.height)) return INT64_MAX;
    const int64_t result = resultPixels(header.width, header.height, maxW, maxH);
    if (isDeepPng(header)) {
        const int longSide = maxW < 1 || maxH < 1 ? 0 : std::max(maxW, maxH);
        const int factor = deepPngFactor(header.width, header.height, longSide);
        return file + deepPngBytes(header, factor) + result * 8;
    }
    return file + pngDecoderBytes(header, file) + result * 8;
}

std::string overBudget(int64_t bytes) {
    return "bräuchte " + std::to_string(bytes >> 20) + " MiB zum Dekodieren, höchstens " +
           std::to_string(kDecodeBudgetBytes >> 20) + " MiB";
}

DecodeMemory::DecodeMemory(int64_t bytes) : bytes_(std::max<int64_t>(0, bytes)) {
    if (bytes_ > kDecodeBudgetBytes) return;
    DecodeBudget& budget = record<DecodeBudget>();
    std::unique_lock<std::mutex> lock(budget.mutex);
    ++budget.waiting;
    budget.freed.wait(lock, [&] { return budget.held + bytes_ <= kDecodeBudgetBytes; });
    --budget.waiting;
    budget.held += bytes_;
    budget_ = &budget;
}

DecodeMemory::~DecodeMemory() {
    if (!budget_) return;
    {
        std::lock_guard<std::mutex> lock(budget_->mutex);
        budget_->held -= bytes_;
    }
    budget_->freed.notify_all();
}

int decodesWaiting() {
    DecodeBudget& budget = record<DecodeBudget>();
    std::lock_guard<std::mutex> lock(budget.mutex);
    return budget.waiting;
}

}  // namespace platform
