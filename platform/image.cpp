#include "platform/image.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace platform {

namespace {

struct Size {
    int w;
    int h;
};

// Fits w x h into the box without enlarging; a box side below 1 means no limit.
Size targetSize(int w, int h, int maxW, int maxH) {
    if (maxW < 1 || maxH < 1) return {w, h};
    double t = std::min(static_cast<double>(maxW) / w, static_cast<double>(maxH) / h);
    if (t >= 1.0) return {w, h};
    return {std::max(1, static_cast<int>(std::lround(w * t))),
            std::max(1, static_cast<int>(std::lround(h * t)))};
}

// Box filter: every output pixel is the truncated mean of the source block it covers.
std::vector<unsigned char> shrink(const unsigned char* src, int w, int h, int outW, int outH) {
    std::vector<unsigned char> out(static_cast<size_t>(outW) * outH * 3);
    for (int64_t y = 0; y < outH; ++y) {
        int64_t y0 = y * h / outH;
        int64_t y1 = std::max((y + 1) * h / outH, y0 + 1);
        for (int64_t x = 0; x < outW; ++x) {
            int64_t x0 = x * w / outW;
            int64_t x1 = std::max((x + 1) * w / outW, x0 + 1);
            int64_t sum[3] = {0, 0, 0};
            for (int64_t sy = y0; sy < y1; ++sy) {
                const unsigned char* row = src + (sy * w + x0) * 3;
                for (int64_t sx = x0; sx < x1; ++sx, row += 3) {
                    sum[0] += row[0];
                    sum[1] += row[1];
                    sum[2] += row[2];
                }
            }
            int64_t count = (x1 - x0) * (y1 - y0);
            unsigned char* dst = out.data() + (y * outW + x) * 3;
            for (int c = 0; c < 3; ++c) dst[c] = static_cast<unsigned char>(sum[c] / count);
        }
    }
    return out;
}

}  // namespace

cairo_surface_t* loadImage(const std::string& path, int maxW, int maxH) {
    int w = 0;
    int h = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 3);
    if (!pixels) {
        std::fprintf(stderr, "[image] %s nicht lesbar: %s\n", path.c_str(), stbi_failure_reason());
        return nullptr;
    }
    Size target = targetSize(w, h, maxW, maxH);
    std::vector<unsigned char> resized;
    const unsigned char* src = pixels;
    if (target.w != w || target.h != h) {
        resized = shrink(pixels, w, h, target.w, target.h);
        src = resized.data();
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, target.w, target.h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        stbi_image_free(pixels);
        return nullptr;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < target.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        const unsigned char* in = src + static_cast<size_t>(y) * target.w * 3;
        for (int x = 0; x < target.w; ++x, in += 3)
            row[x] = (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | in[2];
    }
    cairo_surface_mark_dirty(surface);
    stbi_image_free(pixels);
    return surface;
}

bool imageSize(const std::string& path, int* w, int* h) {
    int channels = 0;
    return stbi_info(path.c_str(), w, h, &channels) == 1;
}

}  // namespace platform
