// The GPU drawing layer: rectangles and textures drawn straight onto the SDL renderer,
// beneath the frame's cairo surface, plus the keyed texture cache and a section profiler.
// Geometry is in logical units; the layer multiplies by the display scale and rounds.
#pragma once

#include <SDL2/SDL.h>
#include <cairo.h>

#include <cstddef>
#include <string>

namespace ui {

void gpuInit(SDL_Renderer* renderer);
SDL_Renderer* gpuRenderer();
void gpuShutdown();

void gpuBeginFrame();
int gpuDrawCalls();

void gpuSetScale(double s);
double gpuScale();

void gpuSetClip(double x, double y, double w, double h);
void gpuClearClip();

// Fills the whole current render target with an opaque colour, ignoring the clip.
void gpuClear(unsigned color);
void gpuFillRect(double x, double y, double w, double h, unsigned color, double alpha);
void gpuStrokeRect(double x, double y, double w, double h, unsigned color, double alpha);
void gpuBlit(SDL_Texture* texture, double x, double y, double w, double h, double alpha);
// The w x h rectangle is centred on (cx, cy); angle in degrees, clockwise on screen.
void gpuBlitRotated(SDL_Texture* texture, double cx, double cy, double w, double h, double angle,
                    double alpha);

// A part of a texture (src, in its device pixels) drawn into the logical rectangle x, y, w, h,
// turned by angle degrees clockwise about the rectangle's centre.
struct GpuSprite {
    SDL_Texture* texture = nullptr;
    SDL_Rect src{};
    double x = 0, y = 0, w = 0, h = 0, angle = 0;
    double alpha = 1;
    bool operator==(const GpuSprite& o) const {
        return texture == o.texture && src.x == o.src.x && src.y == o.src.y && src.w == o.src.w &&
               src.h == o.src.h && x == o.x && y == o.y && w == o.w && h == o.h &&
               angle == o.angle && alpha == o.alpha;
    }
};

// Draws the sprites in order; a run of sprites from the same texture (the pieces of an atlas
// page) is one draw call.
void gpuDrawSprites(const GpuSprite* sprites, size_t count);

// The largest texture side the renderer takes, at least 1024.
int gpuMaxTextureSide();

// A texture for pixels uploaded in parts (gpuUpload), created on first use and cached under key
// like a painted one; what it shows is undefined until every part is uploaded.
SDL_Texture* gpuBlankTexture(const std::string& key, int w, int h);
// Releases the texture cached under key, if any, at once.
void gpuDropTexture(const std::string& key);
// Copies rows of premultiplied ARGB pixels into the texture.
void gpuUpload(SDL_Texture* texture, const SDL_Rect& area, const void* pixels, int pitch);

// A texture of w x h device pixels painted once with cairo (in logical units) and cached
// under key. The key must encode everything that changes the pixels: a hit of the same size
// returns the stored texture without calling the painter. The texture belongs to the cache
// and is valid until the next gpuBeginFrame.
SDL_Texture* gpuTexture(const std::string& key, int w, int h, void (*painter)(cairo_t*, void*),
                        void* user);
// The texture cached under key at w x h device pixels, or null; never paints. A hit counts as
// a use, as for gpuTexture.
SDL_Texture* gpuCachedTexture(const std::string& key, int w, int h);
// A cached texture that the painter renders into with the renderer itself; painted when
// created and again on every call with redraw set.
SDL_Texture* gpuRenderTarget(const std::string& key, int w, int h, void (*painter)(void*),
                             void* user, bool redraw);

// For a cached texture that is opaque and always drawn at its own size, on whole device
// pixels: copied without blending or filtering, which gives the same pixels for less work.
void gpuCopyOpaque(SDL_Texture* texture);

// Totals since start, for the statistics line: textures painted because their key was not
// cached, and slots painted again because their key was asked for at another size.
long gpuCacheMisses();
long gpuCacheResizes();

// Section timing, active only when VOSTREL_STATS is set.
void profBegin(const char* name);
void profEnd(const char* name);
// " name avg-ms" for every section timed since the last report; resets those sections.
std::string profReport();

}  // namespace ui
