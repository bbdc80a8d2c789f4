// Preloaded into a program to time its start: the process ends right after its first
// SDL_RenderPresent, so the run's wall time is the start-up up to the first shown frame.
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (real) real(renderer);
    _exit(0);
}
