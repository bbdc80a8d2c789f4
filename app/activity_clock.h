// The seconds the player could have played: the window shown and focused, or unfocused for
// less than a short grace (a glance at another window is still play). The playing clock runs
// on them, so a minimised, hidden or long-unfocused window adds no time, and neither does the
// gap while the loop drew no frames.
#pragma once

#include <cstdint>

namespace app {

// How long an unfocused window still counts as played in.
inline constexpr double kUnfocusedGraceSeconds = 3.0;

class ActivityClock {
  public:
    explicit ActivityClock(double now) : last_(now) {}

    // Folds one turn of the loop at now; the window kept the state of the previous turn until
    // then and has windowFlags (SDL window flags) from now on. Returns seconds().
    double step(double now, uint32_t windowFlags);
    double seconds() const { return seconds_; }

  private:
    double last_;
    double seconds_ = 0;
    bool shown_ = true;
    // When the window lost the focus; negative while it has it.
    double unfocusedSince_ = -1;
};

}  // namespace app
