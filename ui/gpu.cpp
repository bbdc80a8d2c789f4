/*
 * Draws rectangles, textures and sprite runs through one SDL renderer and caches the textures it
 * makes by key and size. The functions share one state record with the renderer, scale, frame
 * counter, cache and totals; without a renderer, drawing does nothing and texture requests return
 * null. Positions come in logical units and pass through one rounding step, while texture sizes
 * are device pixels already. Each frame starts with gpuBeginFrame, which advances the counter that
 * stamps slots as used and evicts old ones before any are handed out. Cached pixels carry
 * premultiplied alpha, so blend mode, modulation and vertex colours have to agree on it.
 */
#include "ui/gpu.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/record.h"
#include "ui/gpu_state.h"

namespace ui {
namespace {

// More slots than this make the next frame start by evicting the least recently used third.
constexpr size_t kMaxSlots = 900;

using State = GpuState;
using Entry = GpuState::Entry;

State& st() {
    return platform::record<State>();
}

// Takes the state as an argument because the state's own destructor calls it too. The renderer is
// only forgotten, not destroyed, and must still exist here: SDL textures may not be destroyed
// after their renderer. Scale, frame counter and totals keep their values.
void release(State& s) {
    for (auto& [key, e] : s.textures) SDL_DestroyTexture(e.texture);
    s.textures.clear();
    s.renderer = nullptr;
}

Uint8 alphaByte(double alpha) {
    if (alpha < 0) return 0;
    if (alpha > 1) return 255;
    return static_cast<Uint8>(255.0 * alpha + 0.5);
}

// Size is rounded apart from position, so a texture keeps its pixel size wherever it stands: at
// scale 1.5 a width of 5 becomes 7.5 and then 8 at every x.
SDL_Rect deviceRect(double x, double y, double w, double h) {
    const double s = st().scale;
    return SDL_Rect{static_cast<int>(std::lround(x * s)), static_cast<int>(std::lround(y * s)),
                    static_cast<int>(std::lround(w * s)), static_cast<int>(std::lround(h * s))};
}

void setDrawColor(unsigned color, double alpha) {
    SDL_Renderer* r = st().renderer;
    // Draw colours are not premultiplied, so they use SDL's ordinary blending and not the mode of
    // the cached textures. The colour is read as 0xRRGGBB: 0xFF8000 gives 255, 128, 0.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF,
                           alphaByte(alpha));
}

void setModulation(SDL_Texture* texture, double alpha) {
    // Premultiplied pixels fade correctly only when every channel is scaled with alpha.
    const Uint8 a = alphaByte(alpha);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureColorMod(texture, a, a, a);
}

// Only at the start of a frame: a texture handed out during one must outlive it, however many
// the frame asks for.
void evictIfFull() {
    auto& textures = st().textures;
    if (textures.size() <= kMaxSlots) return;
    // Sorts copies of the keys by last use, equal frames by key, so that erasing does not disturb
    // the walk. With 901 slots, 300 go and 601 stay.
    std::vector<std::pair<int64_t, std::string>> order;
    order.reserve(textures.size());
    for (const auto& [key, e] : textures) order.emplace_back(e.lastUse, key);
    std::sort(order.begin(), order.end());
    const size_t n = order.size() / 3;
    for (size_t i = 0; i < n; ++i) {
        auto it = textures.find(order[i].second);
        SDL_DestroyTexture(it->second.texture);
        textures.erase(it);
    }
}

// Finds the slot for key and marks it used in this frame; a slot of another size is dropped so
// that it gets rebuilt.
Entry* matchingSlot(const std::string& key, int w, int h) {
    auto& textures = st().textures;
    auto it = textures.find(key);
    if (it == textures.end()) return nullptr;
    if (it->second.w == w && it->second.h == h) {
        it->second.lastUse = st().frame;
        return &it->second;
    }
    // The caller goes on to create a new texture, so a resize is counted as a miss as well. The
    // old texture dies at once, which is why a key should keep one size within a frame.
    ++st().resizes;
    SDL_DestroyTexture(it->second.texture);
    textures.erase(it);
    return nullptr;
}

void paintTarget(SDL_Texture* texture, void (*painter)(void*), void* user) {
    SDL_Renderer* r = st().renderer;
    // Remembers the target so that a texture can be painted in the middle of other drawing, even
    // while another target is being painted.
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, texture);
    // Clearing writes transparent pixels without blending, so neither undefined memory nor the
    // previous painting shows through.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    painter(user);
    SDL_SetRenderTarget(r, previous);
}

}  // namespace

GpuState::~GpuState() {
    release(*this);
}

void gpuInit(SDL_Renderer* renderer) {
    // Textures belong to the renderer that made them, so those of an earlier one go before the new
    // one is stored.
    gpuShutdown();
    State& s = st();
    s.renderer = renderer;
    // Result is source + target * (1 - source alpha). White at half alpha is stored as 128 and
    // lands on black as 128; ordinary blending would multiply by alpha again and give about 64.
    s.blendMode = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    SDL_Texture* probe =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!probe) return;
    // Composing a mode does not show whether the renderer supports it; setting it on a texture
    // does. Without a probe texture the composed mode stays, untested.
    if (SDL_SetTextureBlendMode(probe, s.blendMode) != 0) {
        std::fputs("[gpu] kein vormultipliziertes Mischen — nehme das normale\n", stderr);
        s.blendMode = SDL_BLENDMODE_BLEND;
    }
    SDL_DestroyTexture(probe);
}

SDL_Renderer* gpuRenderer() {
    return st().renderer;
}

void gpuShutdown() {
    release(st());
}

void gpuBeginFrame() {
    st().drawCalls = 0;
    // Advanced before evicting, so what the last frame used ranks as newest among the slots.
    ++st().frame;
    evictIfFull();
}

int gpuDrawCalls() {
    return st().drawCalls;
}

void gpuSetScale(double s) {
    // Zero, negative and NaN all fall back to 1. Textures already cached keep the scale they were
    // painted at until they are asked for at another size or under another key.
    st().scale = s > 0 ? s : 1.0;
}

double gpuScale() {
    return st().scale;
}

void gpuSetClip(double x, double y, double w, double h) {
    if (!st().renderer) return;
    const SDL_Rect r = deviceRect(x, y, w, h);
    // Replaces the clip set before; the two are not intersected.
    SDL_RenderSetClipRect(st().renderer, &r);
}

void gpuClearClip() {
    if (!st().renderer) return;
    SDL_RenderSetClipRect(st().renderer, nullptr);
}

void gpuClear(unsigned color) {
    SDL_Renderer* r = st().renderer;
    if (!r) return;
    SDL_SetRenderDrawColor(r, (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF, 255);
    SDL_RenderClear(r);
}

void gpuFillRect(double x, double y, double w, double h, unsigned color, double alpha) {
    if (!st().renderer || w <= 0 || h <= 0) return;
    setDrawColor(color, alpha);
    const SDL_Rect r = deviceRect(x, y, w, h);
    SDL_RenderFillRect(st().renderer, &r);
    ++st().drawCalls;
}

void gpuStrokeRect(double x, double y, double w, double h, unsigned color, double alpha) {
    if (!st().renderer || w <= 0 || h <= 0) return;
    setDrawColor(color, alpha);
    const SDL_Rect r = deviceRect(x, y, w, h);
    // The outline is one pixel wide whatever the scale.
    SDL_RenderDrawRect(st().renderer, &r);
    ++st().drawCalls;
}

void gpuBlit(SDL_Texture* texture, double x, double y, double w, double h, double alpha) {
    if (!texture || !st().renderer) return;
    setModulation(texture, alpha);
    const SDL_Rect r = deviceRect(x, y, w, h);
    SDL_RenderCopy(st().renderer, texture, nullptr, &r);
    ++st().drawCalls;
}

void gpuBlitRotated(SDL_Texture* texture, double cx, double cy, double w, double h, double angle,
                    double alpha) {
    if (!texture || !st().renderer) return;
    setModulation(texture, alpha);
    // The corner is found from the centre first and then rounded: cx 10 and w 5 at scale 1 give
    // 7.5, so 8. The null centre below makes SDL turn about the middle of this rounded rectangle.
    const SDL_Rect r = deviceRect(cx - 0.5 * w, cy - 0.5 * h, w, h);
    SDL_RenderCopyEx(st().renderer, texture, nullptr, &r, angle, nullptr, SDL_FLIP_NONE);
    ++st().drawCalls;
}

namespace {

// The four corners of a sprite on whole device pixels, as a blit of the same rectangle lands,
// turned about its centre.
void spriteCorners(const GpuSprite& sp, SDL_FPoint out[4]) {
    const SDL_Rect r = deviceRect(sp.x, sp.y, sp.w, sp.h);
    const float x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
    const float x1 = static_cast<float>(r.x + r.w), y1 = static_cast<float>(r.y + r.h);
    // Clockwise from the top left; drawRun lists its texture coordinates in the same order.
    out[0] = {x0, y0};
    out[1] = {x1, y0};
    out[2] = {x1, y1};
    out[3] = {x0, y1};
    if (sp.angle == 0) return;
    const double cx = r.x + 0.5 * r.w, cy = r.y + 0.5 * r.h;
    const double a = sp.angle * M_PI / 180;
    const double c = std::cos(a), s = std::sin(a);
    for (int i = 0; i < 4; ++i) {
        // With y growing downwards this turns clockwise: at 90 degrees the offset (-2, -1) becomes
        // (1, -2), so the top left corner moves to the top right.
        const double dx = out[i].x - cx, dy = out[i].y - cy;
        out[i] = {static_cast<float>(cx + c * dx - s * dy),
                  static_cast<float>(cy + s * dx + c * dy)};
    }
}

// Needs at least one sprite, and all of them with the same non-null texture, as gpuDrawSprites
// passes them.
void drawRun(const GpuSprite* sprites, size_t count) {
    SDL_Texture* texture = sprites[0].texture;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw < 1 || th < 1) return;
    // Vertex colours replace the texture's modulation, which must not scale them again.
    setModulation(texture, 1);
    // Kept between calls so that their memory is reused; both are emptied before each run.
    static std::vector<SDL_Vertex> vertices;
    static std::vector<int> indices;
    vertices.clear();
    indices.clear();
    for (size_t i = 0; i < count; ++i) {
        const GpuSprite& sp = sprites[i];
        SDL_FPoint corner[4];
        spriteCorners(sp, corner);
        // Premultiplied pixels fade when every channel is scaled with alpha.
        const Uint8 a = alphaByte(sp.alpha);
        const SDL_Color colour{a, a, a, a};
        // SDL takes texture coordinates as fractions of the whole: src.x 64 and width 32 in a
        // texture 256 wide give 0.25 and 0.375.
        const float u0 = static_cast<float>(sp.src.x) / tw;
        const float v0 = static_cast<float>(sp.src.y) / th;
        const float u1 = static_cast<float>(sp.src.x + sp.src.w) / tw;
        const float v1 = static_cast<float>(sp.src.y + sp.src.h) / th;
        const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        // Two triangles share the diagonal from corner 0 to corner 2. The second sprite starts at
        // vertex 4 and so adds 4, 5, 6, 4, 6, 7.
        const int base = static_cast<int>(vertices.size());
        for (int k = 0; k < 4; ++k) vertices.push_back({corner[k], colour, uv[k]});
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    SDL_RenderGeometry(st().renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
    ++st().drawCalls;
}

}  // namespace

void gpuDrawSprites(const GpuSprite* sprites, size_t count) {
    if (!st().renderer) return;
    size_t first = 0;
    while (first < count) {
        // Only neighbours are joined, because sorting by texture would change which sprite covers
        // which: textures A, A, B, A make three runs. A run without a texture is skipped.
        size_t end = first + 1;
        while (end < count && sprites[end].texture == sprites[first].texture) ++end;
        if (sprites[first].texture) drawRun(sprites + first, end - first);
        first = end;
    }
}

int gpuMaxTextureSide() {
    SDL_RendererInfo info;
    if (!st().renderer || SDL_GetRendererInfo(st().renderer, &info) != 0) return 1024;
    // The smaller side counts, so a square of the returned size fits: 16384 x 8192 gives 8192.
    const int side = std::min(info.max_texture_width, info.max_texture_height);
    // Renderers that state no limit report zero.
    return side > 0 ? std::max(side, 1024) : 4096;
}

SDL_Texture* gpuBlankTexture(const std::string& key, int w, int h) {
    State& s = st();
    if (!s.renderer || w < 1 || h < 1) return nullptr;
    // A hit keeps what was uploaded before, and the caller cannot tell it from a new texture by
    // the result; gpuCachedTexture asked beforehand can. After an eviction all parts must be
    // uploaded again.
    if (Entry* hit = matchingSlot(key, w, h)) return hit->texture;
    ++s.misses;
    SDL_Texture* texture =
        SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, s.blendMode);
    s.textures[key] = Entry{texture, w, h, s.frame};
    return texture;
}

void gpuDropTexture(const std::string& key) {
    auto& textures = st().textures;
    auto it = textures.find(key);
    if (it == textures.end()) return;
    SDL_DestroyTexture(it->second.texture);
    textures.erase(it);
}

void gpuUpload(SDL_Texture* texture, const SDL_Rect& area, const void* pixels, int pitch) {
    // pixels points at the first pixel of the area, not of the whole texture, and pitch is the
    // bytes from one source row to the next.
    if (texture && area.w > 0 && area.h > 0) SDL_UpdateTexture(texture, &area, pixels, pitch);
}

void gpuCopyOpaque(SDL_Texture* texture) {
    if (!texture) return;
    // Both settings stay with the texture, but a slot created anew starts with blending again.
    // Without blending, an alpha below 1 darkens the copy and does not let the background through.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    // Setting the scale mode reaches the driver every time, so only when it changes.
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    if (SDL_GetTextureScaleMode(texture, &mode) != 0 || mode != SDL_ScaleModeNearest) {
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
}

long gpuCacheMisses() {
    return st().misses;
}

long gpuCacheResizes() {
    return st().resizes;
}

SDL_Texture* gpuTexture(const std::string& key, int w, int h, void (*painter)(cairo_t*, void*),
                        void* user) {
    State& s = st();
    if (!s.renderer || w < 1 || h < 1) return nullptr;
    if (Entry* hit = matchingSlot(key, w, h)) return hit->texture;
    // Counted before anything can fail. A failure stores no slot, so the next request tries again
    // and counts another miss.
    ++s.misses;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Lets the painter work in logical units: a surface 200 pixels wide at scale 2 is 100 units
    // wide to it.
    cairo_surface_set_device_scale(surface, s.scale, s.scale);
    cairo_t* cr = cairo_create(surface);
    painter(cr, user);
    cairo_destroy(cr);
    // Cairo may hold back drawing; the flush completes it before the pixels are read directly
    // below. Its ARGB32 layout matches SDL's ARGB8888, so no conversion is needed.
    cairo_surface_flush(surface);

    SDL_Texture* texture =
        SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, cairo_image_surface_get_data(surface),
                      cairo_image_surface_get_stride(surface));
    SDL_SetTextureBlendMode(texture, s.blendMode);
    cairo_surface_destroy(surface);
    s.textures[key] = Entry{texture, w, h, s.frame};
    return texture;
}

SDL_Texture* gpuCachedTexture(const std::string& key, int w, int h) {
    if (!st().renderer) return nullptr;
    auto& textures = st().textures;
    auto it = textures.find(key);
    // Unlike matchingSlot, leaves a slot of another size in place and counts nothing, so asking
    // does no harm to a texture still in use.
    if (it == textures.end() || it->second.w != w || it->second.h != h) return nullptr;
    it->second.lastUse = st().frame;
    return it->second.texture;
}

SDL_Texture* gpuRenderTarget(const std::string& key, int w, int h, void (*painter)(void*),
                             void* user, bool redraw) {
    State& s = st();
    if (!s.renderer || w <= 0 || h <= 0) return nullptr;
    if (Entry* hit = matchingSlot(key, w, h)) {
        if (redraw) paintTarget(hit->texture, painter, user);
        return hit->texture;
    }
    ++s.misses;
    SDL_Texture* texture =
        SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!texture) return nullptr;
    // Ordinary blending onto the cleared target leaves premultiplied pixels: white at alpha 0.5
    // becomes 128 in all four channels. That is why the finished texture is drawn with the
    // premultiplied mode.
    SDL_SetTextureBlendMode(texture, s.blendMode);
    paintTarget(texture, painter, user);
    s.textures[key] = Entry{texture, w, h, s.frame};
    return texture;
}

}  // namespace ui
