/*
 * Decides which control owns the pointer. Controls ask in drawing order; the first one under a
 * press becomes active and keeps that across frames, and a click needs the release on the same
 * control. endPointerFrame closes the frame and clears its flags, while Layer and InputShield act
 * for the length of a scope.
 */
#include "ui/claim.h"

#include "platform/record.h"
#include "ui/claim_state.h"

namespace ui {

namespace {

// Owners that are no control: a layer's (one per depth) and a dropped press's.
constexpr ClaimId kLayerBase = 0x4C61796572000000ULL;
constexpr ClaimId kDropped = 0x44726F7070656400ULL;

ClaimState& st() {
    return platform::record<ClaimState>();
}

}  // namespace

void endPointerFrame(const Input& in) {
    ClaimState& s = st();
    // Ownership ends with the release, with a press nobody took, or when no button is down.
    if (in.mouseReleased || (in.mousePressed && !s.pressTaken) ||
        (!in.mouseDown && !in.mousePressed)) {
        s.active = 0;
    }
    s.pressTaken = false;
    s.clicked = false;
}

void pointerContentChanged() {
    ClaimState& s = st();
    s.active = 0;
    // With no last control, the second click of a double click is refused everywhere.
    s.lastClicked = 0;
}

bool claimPress(Ctx& ctx, ClaimId id, const Rect& r) {
    ClaimState& s = st();
    const Input& in = ctx.input;
    if (id == 0 || !in.mousePressed || s.pressTaken || !pointerReaches() ||
        !r.contains(in.mouseX, in.mouseY)) {
        return false;
    }
    s.pressTaken = true;
    s.active = id;
    return true;
}

bool ownsPointer(ClaimId id) {
    return id != 0 && st().active == id;
}

bool claimClick(Ctx& ctx, ClaimId id, const Rect& r) {
    const Input& in = ctx.input;
    const bool inside = r.contains(in.mouseX, in.mouseY);
    if (inside && pointerReaches()) ctx.pointerOnTarget = true;
    // Claiming first lets a press and release within one frame still count as a click.
    claimPress(ctx, id, r);
    ClaimState& s = st();
    if (!in.mouseReleased || s.clicked || !ownsPointer(id) || !inside || !pointerReaches()) {
        return false;
    }
    // The second click counts only on the control that took the first.
    if (in.doubleClick && s.lastClicked != id) return false;
    s.clicked = true;
    s.lastClicked = id;
    return true;
}

void takeOverPointer(ClaimId id) {
    st().active = id;
}

void dropPointer() {
    ClaimState& s = st();
    // The pointer counts as taken, yet no control's id matches.
    s.active = kDropped;
    s.pressTaken = true;
}

bool pointerTaken() {
    return st().active != 0;
}

bool pointerReaches() {
    return st().pointerHolds == 0;
}

bool keysReach() {
    return st().keyHolds == 0;
}

int claimLayer() {
    return st().layer;
}

Layer::Layer(Ctx& ctx) : ctx_(ctx), id_(kLayerBase + static_cast<ClaimId>(++st().layer)) {}

// Comes after the dialog's controls, so it gets only a press they left.
Layer::~Layer() {
    // A press beside the dialog's controls is the dialog's as well.
    claimPress(ctx_, id_, {0, 0, ctx_.width, ctx_.height});
    --st().layer;
}

InputShield::InputShield(Ctx& ctx, bool active, Shielded what)
    : ctx_(ctx), active_(active), what_(what) {
    if (!active_) return;
    ClaimState& s = st();
    // Counts rather than flags, so an inner shield's end does not lift an outer one.
    ++s.pointerHolds;
    if (what_ == Shielded::Everything) ++s.keyHolds;
    saved_ = ctx.input;
    Input away;
    away.mouseX = -1e9;
    away.mouseY = -1e9;
    ctx.input = away;
}

InputShield::~InputShield() {
    if (!active_) return;
    ctx_.input = saved_;
    ClaimState& s = st();
    --s.pointerHolds;
    if (what_ == Shielded::Everything) --s.keyHolds;
}

}  // namespace ui
