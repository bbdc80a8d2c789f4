// Scrolling a screen of cards the way a mouse wheel does, one step a frame.
#pragma once

#include "tests/support/screen_frame.h"

// Steps wheel steps down (60 units each) with the pointer over the cards at (x, y).
inline void wheelDown(ScreenFrame& s, int steps, double x = 200, double y = 400) {
    for (int i = 0; i < steps; ++i) {
        ui::Input& in = s.next();
        in.mouseX = x;
        in.mouseY = y;
        in.wheel = -1;
        s.run();
    }
}
