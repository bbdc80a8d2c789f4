/*
 * Turns logical boxes into device-pixel rectangles, and copies a still target to the GPU layer
 * through such rectangles as clips. Boxes are multiplied by the caller's scale, while
 * blitStillThrough divides by gpuScale() before it sets clips and draws. The two scales therefore
 * have to agree, or the clips would miss the places the boxes came from.
 */
#include "ui/still_compositor.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "ui/gpu.h"

namespace ui {

namespace {

constexpr int kTile = 64;

}  // namespace

std::vector<SDL_Rect> coveredAreas(const std::vector<BlitBox>& boxes, int w, int h, double scale) {
    const int cols = (w + kTile - 1) / kTile;
    const int rows = (h + kTile - 1) / kTile;
    std::vector<char> used(static_cast<size_t>(cols) * rows, 0);
    for (const BlitBox& box : boxes) {
        // The range is widened by one tile on each side and clamped to the grid. At scale 1 a box
        // from x 70 to 100 lies in column 1 and marks columns 0 to 2.
        const int c0 = std::max(0, static_cast<int>(std::floor(box.x0 * scale)) / kTile - 1);
        const int r0 = std::max(0, static_cast<int>(std::floor(box.y0 * scale)) / kTile - 1);
        const int c1 = std::min(cols - 1, static_cast<int>(std::ceil(box.x1 * scale)) / kTile + 1);
        const int r1 = std::min(rows - 1, static_cast<int>(std::ceil(box.y1 * scale)) / kTile + 1);
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) used[static_cast<size_t>(r) * cols + c] = 1;
        }
    }
    std::vector<SDL_Rect> areas;
    std::vector<SDL_Rect> open;
    // The extra pass at r == rows finds no spans, which moves the rectangles still open into
    // areas.
    for (int r = 0; r <= rows; ++r) {
        std::vector<SDL_Rect> spans;
        for (int c = 0; r < rows && c < cols;) {
            if (!used[static_cast<size_t>(r) * cols + c]) {
                ++c;
                continue;
            }
            const int start = c;
            while (c < cols && used[static_cast<size_t>(r) * cols + c]) ++c;
            spans.push_back({start * kTile, r * kTile, (c - start) * kTile, kTile});
        }
        std::vector<SDL_Rect> next;
        for (SDL_Rect& s : spans) {
            // open holds the rectangles that reach down to this row. A span with the same x and
            // width takes over the top and height of its match; whatever remains in open was not
            // continued and is finished.
            auto same = std::find_if(open.begin(), open.end(),
                                     [&](const SDL_Rect& o) { return o.x == s.x && o.w == s.w; });
            if (same != open.end()) {
                s.y = same->y;
                s.h = same->h + kTile;
                open.erase(same);
            }
            next.push_back(s);
        }
        areas.insert(areas.end(), open.begin(), open.end());
        open = std::move(next);
    }
    // Tiles at the right and bottom may stick out of the target: at w = 130 the third column
    // starts at 128 and is cut from 64 to 2 pixels.
    for (SDL_Rect& a : areas) {
        a.w = std::min(a.w, w - a.x);
        a.h = std::min(a.h, h - a.y);
    }
    return areas;
}

SDL_Rect deviceSpan(const BlitBox& box, double scale) {
    // At scale 2 a box from x 10.2 to 20.5 spans 18 to 43. Nothing is clamped to a target here, so
    // the corner can be negative.
    const int l = static_cast<int>(std::floor(box.x0 * scale)) - 2;
    const int t = static_cast<int>(std::floor(box.y0 * scale)) - 2;
    const int r = static_cast<int>(std::ceil(box.x1 * scale)) + 2;
    const int b = static_cast<int>(std::ceil(box.y1 * scale)) + 2;
    return SDL_Rect{l, t, r - l, b - t};
}

SDL_Rect deviceBounds(const std::vector<BlitBox>& boxes, double scale) {
    if (boxes.empty()) return SDL_Rect{0, 0, 0, 0};
    // Starts inside out so that the first box replaces all four sides. Without the early return
    // for no boxes, these values would reach the int casts, which cannot hold them.
    BlitBox all{1e18, 1e18, -1e18, -1e18};
    for (const BlitBox& box : boxes) {
        all.x0 = std::min(all.x0, box.x0);
        all.y0 = std::min(all.y0, box.y0);
        all.x1 = std::max(all.x1, box.x1);
        all.y1 = std::max(all.y1, box.y1);
    }
    return deviceSpan(all, scale);
}

void blitStillThrough(SDL_Texture* target, int w, int h, const std::vector<SDL_Rect>& clips) {
    const double scale = gpuScale();
    for (const SDL_Rect& c : clips) {
        gpuSetClip(c.x / scale, c.y / scale, c.w / scale, c.h / scale);
        gpuBlit(target, 0, 0, w / scale, h / scale, 1);
    }
    gpuClearClip();
}

}  // namespace ui
