/*
 * While active, replaces ctx.input with a blank one; the destructor puts the saved copy back
 * whole, dropping changes made meanwhile.
 */
#include "ui/screens/input_shield.h"

namespace ui {

InputShield::InputShield(Ctx& ctx, bool active, Shielded what)
    : ctx_(ctx), active_(active), focus_(active && what == Shielded::Everything) {
    if (!active_) return;
    saved_ = ctx.input;
    Input away;
    away.mouseX = -1e9;
    away.mouseY = -1e9;
    ctx.input = away;
}

InputShield::~InputShield() {
    if (active_) ctx_.input = saved_;
}

}  // namespace ui
