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

SDL_Rect deviceRect(double x, double y, double w, double h) {
    const double s = st().scale;
    return SDL_Rect{static_cast<int>(std::lround(x * s)), static_cast<int>(std::lround(y * s)),
                    static_cast<int>(std::lround(w * s)), static_cast<int>(std::lround(h * s))};
}

void setDrawColor(unsigned color, double alpha) {
    SDL_Renderer* r = st().renderer;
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
    ++st().resizes;
    SDL_DestroyTexture(it->second.texture);
    textures.erase(it);
    return nullptr;
}

void paintTarget(SDL_Texture* texture, void (*painter)(void*), void* user) {
    SDL_Renderer* r = st().renderer;
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, texture);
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
    gpuShutdown();
    State& s = st();
    s.renderer = renderer;
    s.blendMode = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    SDL_Texture* probe =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!probe) return;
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
    ++st().frame;
    evictIfFull();
}

int gpuDrawCalls() {
    return st().drawCalls;
}

void gpuSetScale(double s) {
    st().scale = s > 0 ? s : 1.0;
}

double gpuScale() {
    return st().scale;
}

void gpuSetClip(double x, double y, double w, double h) {
    if (!st().renderer) return;
    const SDL_Rect r = deviceRect(x, y, w, h);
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
    const SDL_Rect r = deviceRect(cx - 0.5 * w, cy - 0.5 * h, w, h);
    SDL_RenderCopyEx(st().renderer, texture, nullptr, &r, angle, nullptr, SDL_FLIP_NONE);
    ++st().drawCalls;
}

void gpuCopyOpaque(SDL_Texture* texture) {
    if (!texture) return;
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
    ++s.misses;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_set_device_scale(surface, s.scale, s.scale);
    cairo_t* cr = cairo_create(surface);
    painter(cr, user);
    cairo_destroy(cr);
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
    SDL_SetTextureBlendMode(texture, s.blendMode);
    paintTarget(texture, painter, user);
    s.textures[key] = Entry{texture, w, h, s.frame};
    return texture;
}

}  // namespace ui
