/*
 * Decides from SDL's window flags whether drawing is worthwhile: either flag, hidden or minimised,
 * rules it out.
 */
#include "app/visibility.h"

#include <SDL_video.h>

namespace app {

bool windowShowsFrames(uint32_t windowFlags) {
    return (windowFlags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

}  // namespace app
