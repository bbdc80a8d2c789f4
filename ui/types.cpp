/*
 * Answers a frame's questions about keys, right clicks and hovering.
 */
#include "ui/types.h"

namespace ui {

bool Input::hasKey(int keycode) const {
    for (size_t k = 0; k < keys.size(); ++k) {
        // A repeat is passed over without ending the search, so a later fresh press still counts.
        if (keys[k] == keycode && !repeatedAt(k)) return true;
    }
    return false;
}

bool Ctx::takeRightClick(const Rect& r) const {
    return input.rightPressed && r.contains(input.mouseX, input.mouseY);
}

bool Ctx::hover(const Rect& r) const {
    return r.contains(input.mouseX, input.mouseY);
}

}  // namespace ui
