#include "app/window_geometry.h"

#include <SDL_video.h>

#include <algorithm>

namespace app {
namespace {

// The frame's corner on one axis, with the framed window `outer` long kept inside the area's
// [start, start + length); a window longer than the area keeps its start at the area's.
int placeInside(int corner, int outer, int start, int length) {
    return std::max(start, std::min(corner, start + length - outer));
}

}  // namespace

WindowBox windowGeometry(const store::Settings& s, bool sizeGiven, const WindowBox& area,
                         const WindowFrame& frame) {
    WindowBox win{SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, s.windowW, s.windowH};
    if (sizeGiven) return win;
    const int frameW = frame.left + frame.right;
    const int frameH = frame.top + frame.bottom;
    const bool haveArea = area.w > frameW && area.h > frameH;
    if (haveArea) {
        win.w = std::min(win.w, area.w - frameW);
        win.h = std::min(win.h, area.h - frameH);
    }
    // -1 is the stored default: a window that was never moved.
    if (s.windowX < -9999 || s.windowX == -1 || s.windowY < -9999) return win;
    win.x = s.windowX;
    win.y = s.windowY;
    if (haveArea) {
        win.x = placeInside(win.x, win.w + frameW, area.x, area.w);
        win.y = placeInside(win.y, win.h + frameH, area.y, area.h);
    }
    return win;
}

}  // namespace app
