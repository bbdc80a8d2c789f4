#pragma once

#include <map>
#include <unordered_map>
#include <vector>

#include "ui/focus.h"

namespace ui {

// What the focus keeps from frame to frame, and what the frame being drawn registers.
struct FocusState {
    FocusId focused = 0;
    // The keyboard moved the focus since the mouse was last used.
    bool ringShown = false;
    // The keyboard moved the focus this frame: its scrolled area brings it into view.
    bool reveal = false;
    // The control Enter or Space acted on this frame, until it takes that.
    FocusId activated = 0;
    // Right minus Left pressed on a range control this frame, until it takes them.
    int steps = 0;
    // The last frame's controls, which this frame's keys are judged on.
    std::vector<FocusItem> shown;
    // This frame's, in registration order.
    std::vector<FocusItem> items;
    std::unordered_map<FocusId, int> registered;
    // What the controls drawn while held registered, which the focus does not know.
    std::unordered_map<FocusId, int> heldRegistered;
    // The layer of the control holding the focus.
    int focusedLayer = 0;
    // Where the last frame saw the pointer.
    double pointerX = 0;
    double pointerY = 0;
    // Controls are only painted while positive.
    int holds = 0;
    // The focus each layer below the top one held, for when the layers above it close.
    std::map<int, FocusId> held;
    FocusId scope = 0;
    const void* area = nullptr;
};

}  // namespace ui
