// Keeps widgets drawn in a part of a screen from reacting to input meant for another part:
// a scrolled list beneath the header band, the header beneath a dialog, a card painted into
// a cache.
#pragma once

#include "ui/focus.h"
#include "ui/types.h"

namespace ui {

// What a shield keeps from the widgets drawn under it.
enum class Shielded : int {
    // Pointer, keys and the keyboard's focus: they are only painted, beneath a dialog or into
    // a cache.
    Everything = 0,
    // The pointer and keys only: controls scrolled out from under the pointer's area still
    // take the focus and act on it.
    Pointer = 1,
};

// While alive, the context's input shows a pointer far outside the window with no buttons,
// wheel or keys, so widgets drawn meanwhile look as usual but neither react nor take the
// click; the real input comes back at the end of the scope.
class InputShield {
  public:
    InputShield(Ctx& ctx, bool active, Shielded what = Shielded::Everything);
    ~InputShield();
    InputShield(const InputShield&) = delete;
    InputShield& operator=(const InputShield&) = delete;

  private:
    Ctx& ctx_;
    bool active_;
    Input saved_;
    FocusHold focus_;
};

}  // namespace ui
