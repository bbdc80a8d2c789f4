#include "app/window_geometry.h"

#include <SDL_video.h>

#include <algorithm>

namespace app {

WindowBox windowGeometry(const store::Settings& s, bool sizeGiven, const WindowBox& area) {
    WindowBox win{SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, s.windowW, s.windowH};
    if (sizeGiven) return win;
    const bool haveArea = area.w > 0 && area.h > 0;
    if (haveArea) {
        // Leave room for panels and the title bar.
        win.w = std::min(win.w, area.w - 20);
        win.h = std::min(win.h, area.h - 80);
    }
    // -1 is the stored default: a window that was never moved.
    if (s.windowX < -9999 || s.windowX == -1 || s.windowY < -9999) return win;
    win.x = s.windowX;
    win.y = s.windowY;
    if (haveArea) {
        if (win.x < area.x) {
            win.x = area.x;
        } else {
            win.x = std::min(win.x, area.x + area.w - win.w);
        }
        if (win.y < area.y + 30) {
            win.y = area.y + 30;
        } else {
            win.y = std::min(win.y, area.y + area.h - win.h);
        }
    }
    return win;
}

}  // namespace app
