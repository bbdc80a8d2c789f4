#pragma once

#include "ui/claim.h"

namespace ui {

// What the claim keeps from frame to frame, and what the frame being drawn took.
struct ClaimState {
    // The control that took the press under way; 0 when none did.
    ClaimId active = 0;
    // This frame's press has an owner.
    bool pressTaken = false;
    // This frame's release was a click already.
    bool clicked = false;
    // The control the last click was on, since what shows last changed: a double click's
    // second half is a click only there.
    ClaimId lastClicked = 0;
    // The dialog layer of the controls drawn now.
    int layer = 0;
    // Shields alive: the pointer reaches no control while pointerHolds is positive, the keys
    // and the focus none while keyHolds is.
    int pointerHolds = 0;
    int keyHolds = 0;
};

}  // namespace ui
