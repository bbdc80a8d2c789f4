/*
 * Credits the span since the last step by the state stored then, before taking in the new flags.
 */
#include "app/activity_clock.h"

#include <SDL_video.h>

#include <algorithm>

#include "app/visibility.h"

namespace app {

double ActivityClock::step(double now, uint32_t windowFlags) {
    if (now > last_ && shown_) {
        // Focus lost at 10 counts until 13, so a step from 12 to 15 adds 1.
        const double end =
            unfocusedSince_ < 0 ? now : std::min(now, unfocusedSince_ + kUnfocusedGraceSeconds);
        if (end > last_) seconds_ += end - last_;
    }
    last_ = std::max(last_, now);
    shown_ = windowShowsFrames(windowFlags);
    if ((windowFlags & SDL_WINDOW_INPUT_FOCUS) != 0) {
        unfocusedSince_ = -1;
    } else if (unfocusedSince_ < 0) {
        unfocusedSince_ = now;
    }
    return seconds_;
}

}  // namespace app
