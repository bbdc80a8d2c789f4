// Composing a window from a cached still target and what moves over it. The target holds,
// painted once, everything that stood still; each frame draws from it only the device-pixel
// areas something was drawn in, and what moves goes over it.
#pragma once

#include <SDL2/SDL.h>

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

// Draws the w x h device-pixel target over the GPU layer within each of the device-pixel clips.
void blitStillThrough(SDL_Texture* target, int w, int h, const std::vector<SDL_Rect>& clips);

}  // namespace ui
