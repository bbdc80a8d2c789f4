/*
 * Latches a press until a release spends it, while a counted click stays remembered until reset().
 */
#include "ui/click_gate.h"

namespace ui {

bool ClickGate::step(const Input& in) {
    if (in.mousePressed) pressed_ = true;
    if (!in.mouseReleased) return false;
    const bool counts = pressed_ && (!in.doubleClick || clicked_);
    pressed_ = false;
    if (counts) clicked_ = true;
    return counts;
}

}  // namespace ui
