// Whether a turn of the frame loop draws: a window the player cannot see is not drawn, and
// the loop waits for its events instead of spinning.
#pragma once

#include <cstdint>

namespace app {

// The longest wait for an event while the window is hidden; the loop's other duties
// (settings, termination signals) come round at least this often.
inline constexpr int kHiddenWaitMs = 100;

// False for a hidden or minimised window, from its SDL window flags.
bool windowShowsFrames(uint32_t windowFlags);

}  // namespace app
