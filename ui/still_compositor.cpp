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
    for (SDL_Rect& a : areas) {
        a.w = std::min(a.w, w - a.x);
        a.h = std::min(a.h, h - a.y);
    }
    return areas;
}

SDL_Rect deviceSpan(const BlitBox& box, double scale) {
    const int l = static_cast<int>(std::floor(box.x0 * scale)) - 2;
    const int t = static_cast<int>(std::floor(box.y0 * scale)) - 2;
    const int r = static_cast<int>(std::ceil(box.x1 * scale)) + 2;
    const int b = static_cast<int>(std::ceil(box.y1 * scale)) + 2;
    return SDL_Rect{l, t, r - l, b - t};
}

SDL_Rect deviceBounds(const std::vector<BlitBox>& boxes, double scale) {
    if (boxes.empty()) return SDL_Rect{0, 0, 0, 0};
    BlitBox all{1e18, 1e18, -1e18, -1e18};
    for (const BlitBox& box : boxes) {
        all.x0 = std::min(all.x0, box.x0);
        all.y0 = std::min(all.y0, box.y0);
        all.x1 = std::max(all.x1, box.x1);
        all.y1 = std::max(all.y1, box.y1);
    }
    return deviceSpan(all, scale);
}

std::vector<SDL_Rect> outside(const SDL_Rect& a, const SDL_Rect& hole) {
    SDL_Rect cut;
    if (hole.w <= 0 || hole.h <= 0 || !SDL_IntersectRect(&a, &hole, &cut)) return {a};
    std::vector<SDL_Rect> parts;
    if (cut.y > a.y) parts.push_back({a.x, a.y, a.w, cut.y - a.y});
    if (cut.y + cut.h < a.y + a.h) {
        parts.push_back({a.x, cut.y + cut.h, a.w, a.y + a.h - cut.y - cut.h});
    }
    if (cut.x > a.x) parts.push_back({a.x, cut.y, cut.x - a.x, cut.h});
    if (cut.x + cut.w < a.x + a.w) {
        parts.push_back({cut.x + cut.w, cut.y, a.x + a.w - cut.x - cut.w, cut.h});
    }
    return parts;
}

std::vector<SDL_Rect> outsideAll(const std::vector<SDL_Rect>& areas,
                                 const std::vector<SDL_Rect>& holes) {
    std::vector<SDL_Rect> all;
    for (const SDL_Rect& a : areas) {
        std::vector<SDL_Rect> parts{a};
        for (const SDL_Rect& hole : holes) {
            std::vector<SDL_Rect> rest;
            for (const SDL_Rect& part : parts) {
                for (const SDL_Rect& piece : outside(part, hole)) rest.push_back(piece);
            }
            parts = std::move(rest);
        }
        all.insert(all.end(), parts.begin(), parts.end());
    }
    return all;
}

std::vector<SDL_Rect> holesInAreas(const std::vector<SDL_Rect>& holes,
                                   const std::vector<SDL_Rect>& areas) {
    std::vector<SDL_Rect> parts;
    for (const SDL_Rect& hole : holes) {
        for (const SDL_Rect& a : areas) {
            SDL_Rect part;
            if (SDL_IntersectRect(&hole, &a, &part)) parts.push_back(part);
        }
    }
    return parts;
}

void copyStillToFrame(cairo_t* cr, StillImage& still, SDL_Texture* target, int w, int h,
                      bool repainted, const std::vector<SDL_Rect>& areas,
                      const std::vector<SDL_Rect>& holes) {
    cairo_surface_t*& image = still.surface;
    if (image &&
        (cairo_image_surface_get_width(image) != w || cairo_image_surface_get_height(image) != h)) {
        still.reset();
    }
    if (!image) {
        image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        repainted = true;
    }
    if (repainted) {
        SDL_Renderer* r = gpuRenderer();
        SDL_Texture* previous = SDL_GetRenderTarget(r);
        SDL_SetRenderTarget(r, target);
        cairo_surface_flush(image);
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888,
                             cairo_image_surface_get_data(image),
                             cairo_image_surface_get_stride(image));
        cairo_surface_mark_dirty(image);
        SDL_SetRenderTarget(r, previous);
    }
    cairo_save(cr);
    cairo_identity_matrix(cr);
    for (const SDL_Rect& part : outsideAll(areas, holes)) {
        cairo_rectangle(cr, part.x, part.y, part.w, part.h);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_fill(cr);
    cairo_restore(cr);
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
