// Which releases belong to what shows now. A click is a press and its release; when the cards
// under the pointer are replaced, a release whose press came before, or the second half of a
// double click whose first click came before, was meant for what showed then.
#pragma once

#include "ui/types.h"

namespace ui {

class ClickGate {
  public:
    // What shows has changed: clicks under way were meant for what showed before.
    void reset() { *this = ClickGate{}; }
    // Takes the frame's input, its press before its release; whether the release counts. To
    // be called every frame the input is meant for what the gate guards.
    bool step(const Input& in);

  private:
    bool pressed_ = false;
    bool clicked_ = false;
};

}  // namespace ui
