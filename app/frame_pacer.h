// Whether a turn of the frame loop draws. A picture that nothing changes is not drawn again:
// the loop sleeps until input comes or until the moment the last frame said its picture
// changes by itself (a glide, a fade, a clock's next second).
#pragma once

namespace app {

class FramePacer {
  public:
    // Something may have changed what shows: input, a window change, a new screen.
    void wake() { settleFrames_ = kSettleFrames; }
    // A frame was drawn; its picture changes by itself at nextChange, in loop seconds
    // (infinity: only input changes it).
    void drawn(double nextChange);
    // Whether the turn at now draws.
    bool drawsAt(double now) const { return settleFrames_ > 0 || now >= nextChange_; }
    // How long a turn that does not draw may sleep for events, in milliseconds, at most
    // longestMs so that the loop's other duties still come round.
    int sleepMs(double now, int longestMs) const;
    // The seconds the frame at now moves things by, the last one drawn at last: all of them,
    // up to 0.1 s so that nothing jumps after a stall; after a sleep for input, one frame's
    // worth, since the wait moved nothing. A sleep until the change the last frame asked for
    // counts in full.
    double frameStep(double now, double last, bool slept) const;

  private:
    // Input is drawn in its own frame and the next ones: a screen change asked for in one
    // frame takes effect in the next, and what it shows is settled in the one after.
    static constexpr int kSettleFrames = 3;

    int settleFrames_ = kSettleFrames;
    double nextChange_ = 0;
};

}  // namespace app
