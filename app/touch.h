// Fingers on a touch screen made into the frame's input. The first finger is the pointer: it
// presses, drags and releases as the left button would, and held still for a while, or joined
// by a second finger's tap, it presses the right button, which turns a piece; once lifted it
// points nowhere. Two fingers that
// move let go of the pointer and pinch: their spread zooms about their midpoint, which pans.
// SDL makes up mouse events from the fingers too, but of two fingers only one, so those are
// dropped here.
#pragma once

#include <SDL_events.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ui/types.h"

namespace app {

struct LoopEvents;
struct WindowState;

// A finger held this many seconds within kTouchSlop of where it came down presses the right
// button.
inline constexpr double kLongPressSeconds = 0.5;
// A second finger lifted within this many seconds, within kTouchSlop, was a tap.
inline constexpr double kSecondTapSeconds = 0.35;
// Window units a finger may wander and still be held still, or tapping.
inline constexpr double kTouchSlop = 10;

// Events SDL made up from others, which the game takes as they came: mouse events from
// fingers, and fingers from the mouse.
bool madeUp(const SDL_Event& e);

class Touch {
  public:
    // Takes e when it is a finger's event or made up; false leaves e to the caller. now is the
    // event's time in seconds, on the clock endFrame is given.
    bool take(const SDL_Event& e, double now, const WindowState& window, ui::Input& in,
              LoopEvents& loop);
    // Ends the frame whose pointer the caller has put into ctx.input from the loop's: a long
    // press due by now becomes a right press, and two fingers' movement since the last frame a
    // pinch and a pan; a release that lets go for a pinch is taken as no click. True when it
    // added input.
    bool endFrame(double now, ui::Ctx& ctx);
    // Whether the pointer is a finger: the last pointer input came from one, so the mouse's
    // own state says nothing about it.
    bool pointing() const { return pointing_; }
    // Seconds from now until a finger held still becomes a long press; infinity when none is
    // waiting for one.
    double untilLongPress(double now) const;

  private:
    // A finger is known by its device and its number there.
    struct Key {
        SDL_TouchID device = 0;
        SDL_FingerID id = 0;
        bool operator==(const Key& o) const { return device == o.device && id == o.id; }
    };
    struct Finger {
        Key key;
        double x = 0, y = 0;
        // Where it came down, or stood when the second finger came: its wandering counts
        // from there.
        double startX = 0, startY = 0;
        // Where the last frame of a pinch left it.
        double lastX = 0, lastY = 0;

        bool wandered() const { return std::hypot(x - startX, y - startY) > kTouchSlop; }
    };
    enum class Pair { None, Waiting, Pinching };

    Finger* find(const Key& key);
    void down(const Finger& finger, double now, ui::Input& in, LoopEvents& loop);
    void motion(const Finger& finger, ui::Input& in, LoopEvents& loop);
    void up(const Finger& finger, double now, ui::Input& in, LoopEvents& loop);

    // In the order they came down.
    std::vector<Finger> fingers_;
    bool pointing_ = false;
    // The first finger holds the pointer's left button down.
    bool pressing_ = false;
    Key pointerFinger_;
    Key secondFinger_;
    Pair pair_ = Pair::None;
    double secondDownAt_ = 0;
    double longPressAt_ = std::numeric_limits<double>::infinity();
    // The fingers left after a pinch, or after the pointer's finger lifted, do nothing until
    // all have lifted.
    bool spent_ = false;
    // The pointer came down where the finger did, not moved there.
    bool jumped_ = false;
    // This frame's release let go for a pinch.
    bool letGo_ = false;
};

}  // namespace app
