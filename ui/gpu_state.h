#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <string>

namespace ui {

// The GPU layer's record: the renderer it draws with and its texture cache. The textures go
// with it, so it must go before the renderer does.
struct GpuState {
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
        int64_t lastUse = 0;
    };

    GpuState() = default;
    GpuState(const GpuState&) = delete;
    GpuState& operator=(const GpuState&) = delete;
    ~GpuState();

    SDL_Renderer* renderer = nullptr;
    double scale = 1.0;
    int drawCalls = 0;
    int64_t frame = 0;
    std::map<std::string, Entry> textures;
    SDL_BlendMode blendMode = SDL_BLENDMODE_BLEND;
    long misses = 0;
    long resizes = 0;
};

}  // namespace ui
