// Composing a window from a cached still target and what moves over it. The target holds,
// painted once, everything that stood still; each frame takes from it only the device-pixel
// areas something was drawn in, leaves holes where live drawing shows through, and copies
// those areas into the frame's cairo layer, which is uploaded anyway.
#pragma once

#include <SDL2/SDL.h>
#include <cairo.h>

#include <vector>

namespace ui {

// Logical bounds of something drawn, from the top-left (x0, y0) to the bottom-right corner.
struct BlitBox {
    double x0, y0, x1, y1;
};

// Device-pixel rectangles within a w x h target that together cover every box: tiles of 64
// pixels, merged along rows and then between rows with the same spans.
std::vector<SDL_Rect> coveredAreas(const std::vector<BlitBox>& boxes, int w, int h, double scale);

// Device pixels a logical box may touch, with a margin for antialiased edges.
SDL_Rect deviceSpan(const BlitBox& box, double scale);

// Device pixels any of the boxes may touch, or an empty rectangle when there are none.
SDL_Rect deviceBounds(const std::vector<BlitBox>& boxes, double scale);

// The parts of a outside hole: up to four rectangles.
std::vector<SDL_Rect> outside(const SDL_Rect& a, const SDL_Rect& hole);

// The parts of the areas outside every hole.
std::vector<SDL_Rect> outsideAll(const std::vector<SDL_Rect>& areas,
                                 const std::vector<SDL_Rect>& holes);

// Where the holes meet the areas: the only places a hole needs the target, since outside the
// areas it holds just the background the window was cleared to.
std::vector<SDL_Rect> holesInAreas(const std::vector<SDL_Rect>& holes,
                                   const std::vector<SDL_Rect>& areas);

// A copy of a still target in memory, owned here; it holds no renderer resources, so it may
// outlive the renderer.
struct StillImage {
    cairo_surface_t* surface = nullptr;
    StillImage() = default;
    StillImage(const StillImage&) = delete;
    StillImage& operator=(const StillImage&) = delete;
    ~StillImage() { reset(); }
    void reset() {
        if (surface) cairo_surface_destroy(surface);
        surface = nullptr;
    }
};

// Puts the areas of the w x h device-pixel target, all but the holes, into the frame's cairo
// layer through the copy in image, which is read back from the target when it was repainted
// or does not match its size.
void copyStillToFrame(cairo_t* cr, StillImage& image, SDL_Texture* target, int w, int h,
                      bool repainted, const std::vector<SDL_Rect>& areas,
                      const std::vector<SDL_Rect>& holes);

// Draws the w x h device-pixel target over the GPU layer within each of the device-pixel clips.
void blitStillThrough(SDL_Texture* target, int w, int h, const std::vector<SDL_Rect>& clips);

}  // namespace ui
