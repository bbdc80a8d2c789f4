// A game controller as the pointer, keys and wheel the screens already take: the left stick
// moves a pointer of its own, A is the left button at it, B is Escape, X the right button
// (turns a piece), Y holds Tab (the preview), the shoulders are Page Up and Page Down (the
// previous and next piece or tray page, a screen's tabs), the triggers zoom as + and −, the
// D-pad gives the arrow keys and Start pauses as P.
#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <cstddef>
#include <vector>

#include "app/events.h"
#include "ui/types.h"

namespace app {

// Stick deflections up to this, in SDL's axis units, are rest: no stick rests at zero.
inline constexpr int kStickDeadZone = 8000;

// The pointer's speed in logical pixels a second, along x and y, for a stick at (ax, ay) in
// SDL's axis units that has been out of its dead zone for `held` seconds. A small deflection
// creeps, for aiming; a full one speeds up the longer it is held, to cross the window; over
// something it can take, the pointer slows so that it settles there.
struct PointerVelocity {
    double x = 0;
    double y = 0;
};
PointerVelocity stickVelocity(int ax, int ay, double held, bool onTarget);

// Whether e is a press or release of the pad's button that stands for the left mouse button;
// it gets a frame to itself as a mouse button does.
bool isPadClick(const SDL_Event& e);

class Gamepad {
  public:
    Gamepad() = default;
    ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    // Opens controllers as they come and closes them as they go, and folds a pad's buttons
    // into the frame's input. Notes mouse input too, which takes the pointer back. True when
    // e was the pad's and needs no other handling.
    bool handle(const SDL_Event& e, double now, ui::Input& in, LoopEvents& loop);
    // Once a frame, after its events and the mouse's state: moves the pad's pointer by the
    // stick for the time since the last step, within a width × height window, and, while the
    // pad was used last, puts its pointer and held buttons into the loop's state and the
    // frame's input. onTarget: the last frame's pointer was over something it can take.
    void step(double now, bool onTarget, double width, double height, ui::Input& in,
              LoopEvents& loop);
    // Reads the controllers' state, which SDL leaves to the loop (startGamepads): it tells
    // of buttons, axes and controllers come or gone as events.
    void poll() const;
    // How long a loop with nothing to draw may wait for events instead of waitMs: with a
    // controller plugged in, no longer than it may take to notice its buttons.
    int longestWaitMs(int waitMs) const;
    // After the frame is drawn: draws the pad's pointer over it while the pad was used last,
    // and tells the frame when the pad changes it next.
    void finishFrame(ui::Ctx& ctx) const;

    // The pad, not the mouse, was used last: its pointer is the one that counts.
    bool inUse() const { return inUse_; }
    // The stick is out of its dead zone: the pointer moves every frame.
    bool moving() const;
    // Puts the pad's pointer, while the pad was used last, at (x, y) in window units: where
    // the screen moved the cursor the pad steps with.
    void placePointer(double x, double y);
    // Y is held: the preview shows as while Tab is held.
    bool previewHeld() const;
    // The controllers open now.
    size_t connected() const { return open_.size(); }

  private:
    void open(int deviceIndex);
    void close(SDL_JoystickID id);
    void button(SDL_GameControllerButton b, bool down, double now, ui::Input& in, LoopEvents& loop);
    void axis(SDL_GameControllerAxis a, int value, ui::Input& in);
    void takeOver(const LoopEvents& loop);
    void release(ui::Input& in);

    std::vector<SDL_GameController*> open_;
    bool inUse_ = false;
    bool cursorHidden_ = false;
    double x_ = 0;
    double y_ = 0;
    int stickX_ = 0;
    int stickY_ = 0;
    // When the stick left its dead zone; negative while it rests.
    double movingSince_ = -1;
    double lastStep_ = -1;
    bool leftDown_ = false;
    bool previewDown_ = false;
    bool clickThisFrame_ = false;
    bool triggerDown_[2] = {false, false};
    // The D-pad direction held and when it next repeats its arrow key.
    int heldArrow_ = 0;
    double nextRepeat_ = 0;
};

}  // namespace app
