#pragma once

#include "store/settings.h"

namespace app {

struct WindowBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// What the window manager puts around the window's inside: the title bar and the borders.
struct WindowFrame {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The frame assumed before the window exists and its manager can tell: a title bar about as
// tall as the common desktops draw theirs, and thin borders.
constexpr WindowFrame kAssumedFrame{4, 40, 4, 4};

// Where and how large the window opens: the stored size (of the inside) and position (of the
// frame's corner) fitted so that the inside and its frame lie within the display's usable
// area. Positions the system should choose come back as SDL_WINDOWPOS_UNDEFINED.
WindowBox windowGeometry(const store::Settings& s, bool sizeGiven, const WindowBox& area,
                         const WindowFrame& frame);

}  // namespace app
