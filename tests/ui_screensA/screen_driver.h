// The level select tests' name for a screen frame with a private asset tree.
#pragma once

#include "tests/support/screen_frame.h"

class ScreenDriver : public ScreenFrame {
  public:
    ScreenDriver(int w, int h) : ScreenFrame(w, h, Assets::Private) {}
};
