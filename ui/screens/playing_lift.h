// The carried piece standing off the table: it grows a little and casts a soft shadow while
// held, rising and settling over a short time, without a window.
#pragma once

#include "core/puzzle.h"

namespace ui::playing {

// How much larger a fully lifted piece is drawn.
inline constexpr double kLiftGrowth = 0.04;
// Seconds to rise fully, and to settle again.
inline constexpr double kLiftSeconds = 0.1;

// The shadow beneath a lifted piece, in units of the piece's pad: offset down and right, the
// width of its soft edge, and its strength.
struct LiftShadow {
    double offset = 0;
    double alpha = 0;
};
inline constexpr double kShadowBlurPads = 0.6;

struct Lift {
    // The piece rising or settling; null once it rests on the table.
    const core::Piece* piece = nullptr;
    // 0 resting, 1 fully lifted.
    double amount = 0;
    // Whether the last step carried it.
    bool carried_ = false;

    // One frame of dt seconds: the carried piece rises, one no longer carried settles; a newly
    // carried piece starts from the table, the one before it settling at once.
    void step(const core::Piece* carried, double dt);
    // Whether the next step changes the lift: a piece still rising, or one settling.
    bool moving() const { return piece != nullptr && (carried_ ? amount < 1 : amount > 0); }
    // True while piece is drawn off the table.
    bool raises(const core::Piece* p) const { return p != nullptr && p == piece; }
    double scale() const { return 1 + kLiftGrowth * amount; }
    LiftShadow shadow() const;
};

}  // namespace ui::playing
