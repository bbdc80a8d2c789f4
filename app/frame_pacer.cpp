/*
 * Counts down the settling frames after a wake, then sleeps until the announced change.
 */
#include "app/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace app {

void FramePacer::drawn(double nextChange) {
    if (settleFrames_ > 0) --settleFrames_;
    nextChange_ = nextChange;
}

int FramePacer::sleepMs(double now, int longestMs) const {
    if (drawsAt(now)) return 0;
    // Rounded up so as not to wake early: 2.3 ms sleeps 3. Infinity meets the cap before the int
    // cast.
    const double ms = std::ceil((nextChange_ - now) * 1000.0);
    return ms >= longestMs ? longestMs : std::max(1, static_cast<int>(ms));
}

double FramePacer::frameStep(double now, double last, bool slept) const {
    const bool forInput = slept && std::isinf(nextChange_);
    return std::min(now - last, forInput ? 1.0 / 60 : 0.1);
}

}  // namespace app
