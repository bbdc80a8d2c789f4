#pragma once

#include "store/settings.h"

namespace app {

struct WindowBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// Where and how large the window opens: the stored size and position fitted into the display
// area. Positions the system should choose come back as SDL_WINDOWPOS_UNDEFINED.
WindowBox windowGeometry(const store::Settings& s, bool sizeGiven, const WindowBox& area);

}  // namespace app
