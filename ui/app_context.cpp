/*
 * Tears SDL down in dependency order: renderer, window, then SDL itself.
 */
#include "ui/app_context.h"

namespace ui {

Video::~Video() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (sdlStarted) SDL_Quit();
}

}  // namespace ui
