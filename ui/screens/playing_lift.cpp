/*
 * Moves a lift amount between 0 and 1 by frame time and scales the shadow with it.
 */
#include "ui/screens/playing_lift.h"

#include <algorithm>

namespace ui::playing {

namespace {

// The shadow of a fully lifted piece.
constexpr double kShadowOffsetPads = 0.4;
constexpr double kShadowAlpha = 0.6;

}  // namespace

void Lift::step(const core::Piece* carried, double dt) {
    carried_ = carried != nullptr;
    if (carried != nullptr && carried != piece) {
        piece = carried;
        amount = 0;
    }
    // At 0.016 s a frame the amount changes by 0.16, so it reaches 1 on the seventh.
    const double change = dt / kLiftSeconds;
    if (carried != nullptr) {
        amount = std::min(1.0, amount + change);
        return;
    }
    amount = std::max(0.0, amount - change);
    // The clamp yields exactly 0, so this equality is met.
    if (amount == 0) piece = nullptr;
}

LiftShadow Lift::shadow() const {
    return {kShadowOffsetPads * amount, kShadowAlpha * amount};
}

}  // namespace ui::playing
