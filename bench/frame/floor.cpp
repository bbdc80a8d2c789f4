// The floor of a frame: what every frame of the game costs before any screen draws anything.
// It clears the renderer, uploads a full-window streaming texture with SDL_UpdateTexture,
// copies it over the target and presents, and reports the game's "[stats]" line once a second.
//   bench_floor WxH   (runs until the window is closed or a termination signal arrives)
#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) {
    g_stop = 1;
}

double nowSeconds() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The same flag order as the game, so SDL_RENDER_VSYNC acts on both alike.
SDL_Renderer* createRenderer(SDL_Window* window) {
    const Uint32 attempts[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC,
                               SDL_RENDERER_ACCELERATED, SDL_RENDERER_SOFTWARE};
    for (Uint32 flags : attempts) {
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags)) return r;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    int w = 1280;
    int h = 800;
    if (argc > 1 && (std::sscanf(argv[1], "%dx%d", &w, &h) != 2 || w < 1 || h < 1)) {
        std::fprintf(stderr, "Aufruf: %s BxH\n", argv[0]);
        return 2;
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          w, h, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "SDL_CreateWindow: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* renderer = createRenderer(window);
    if (!renderer) {
        std::fprintf(stderr, "SDL_CreateRenderer: %s\n", SDL_GetError());
        return 1;
    }
    int outW = 0;
    int outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, outW, outH);
    if (!texture) {
        std::fprintf(stderr, "SDL_CreateTexture: %s\n", SDL_GetError());
        return 1;
    }
    // The game blends its premultiplied cairo layer the same way.
    const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    if (SDL_SetTextureBlendMode(texture, premultiplied) != 0) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(outW) * outH, 0);
    const int pitch = outW * 4;

    int frames = 0;
    double cpuSum = 0;
    double gpuSum = 0;
    double lastReport = nowSeconds();
    bool running = true;
    while (running && !g_stop) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) running = false;
        }
        const double cpuStart = nowSeconds();
        SDL_SetRenderDrawColor(renderer, 14, 19, 32, 255);
        SDL_RenderClear(renderer);
        const double cpuEnd = nowSeconds();
        SDL_UpdateTexture(texture, nullptr, pixels.data(), pitch);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        const double frameEnd = nowSeconds();

        ++frames;
        cpuSum += cpuEnd - cpuStart;
        gpuSum += frameEnd - cpuEnd;
        if (frameEnd - lastReport >= 1.0) {
            std::fprintf(stderr,
                         "[stats] %3d fps   CPU %5.1f ms   GPU %5.1f ms   %d Kopien  %dx%d\n",
                         frames, 1000.0 * cpuSum / frames, 1000.0 * gpuSum / frames, 0, outW, outH);
            frames = 0;
            cpuSum = 0;
            gpuSum = 0;
            lastReport = frameEnd;
        }
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
