// Keeps widgets drawn in a part of a screen from reacting to input meant for another part:
// a scrolled list beneath the header band, the header beneath a dialog, a card painted into
// a cache.
#pragma once

#include "ui/types.h"

namespace ui {

// While alive, the context's input shows a pointer far outside the window with no buttons,
// wheel or keys, so widgets drawn meanwhile look as usual but neither react nor take the
// click; the real input comes back at the end of the scope.
class InputShield {
  public:
    InputShield(Ctx& ctx, bool active);
    ~InputShield();
    InputShield(const InputShield&) = delete;
    InputShield& operator=(const InputShield&) = delete;

  private:
    Ctx& ctx_;
    bool active_;
    Input saved_;
};

}  // namespace ui
