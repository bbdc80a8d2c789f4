#include "ui/types.h"

#include <algorithm>

namespace ui {

bool Input::hasKey(int keycode) const {
    return std::find(keys.begin(), keys.end(), keycode) != keys.end();
}

bool Ctx::takeRightClick(const Rect& r) const {
    return input.rightPressed && r.contains(input.mouseX, input.mouseY);
}

bool Ctx::hover(const Rect& r) const {
    return r.contains(input.mouseX, input.mouseY);
}

}  // namespace ui
