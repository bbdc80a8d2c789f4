#include "app/inked_tiles.h"

#include <algorithm>
#include <cstddef>

namespace app {
namespace {

constexpr int kTile = 64;

// A loop of fixed length for whole tiles, which the compiler turns into vector code.
bool anyInk(const uint32_t* p, int n) {
    uint32_t any = 0;
    if (n == kTile) {
        for (int i = 0; i < kTile; ++i) any |= p[i];
    } else {
        for (int i = 0; i < n; ++i) any |= p[i];
    }
    return any != 0;
}

}  // namespace

std::vector<PixelRect> inkedTiles(const uint32_t* pixels, int stride, int w, int h) {
    std::vector<PixelRect> rects;
    if (w <= 0 || h <= 0) return rects;
    const int cols = (w + kTile - 1) / kTile;
    std::vector<char> inked(static_cast<size_t>(cols));
    for (int top = 0; top < h; top += kTile) {
        const int rows = std::min(kTile, h - top);
        std::fill(inked.begin(), inked.end(), 0);
        // Row by row, so memory is read in order; a tile found inked is not read further.
        for (int y = top; y < top + rows; ++y) {
            const uint32_t* row = pixels + static_cast<size_t>(y) * stride;
            for (int c = 0; c < cols; ++c) {
                if (!inked[c]) inked[c] = anyInk(row + c * kTile, std::min(kTile, w - c * kTile));
            }
        }
        for (int c = 0; c < cols;) {
            if (!inked[c]) {
                ++c;
                continue;
            }
            const int first = c;
            while (c < cols && inked[c]) ++c;
            const int x = first * kTile;
            rects.push_back({x, top, std::min(w, c * kTile) - x, rows});
        }
    }
    return rects;
}

}  // namespace app
