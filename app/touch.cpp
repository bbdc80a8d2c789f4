#include "app/touch.h"

#include <SDL_touch.h>

#include <algorithm>

#include "app/events.h"
#include "ui/claim.h"

namespace app {

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
// Where the pointer is once the last finger has lifted: nowhere on the window.
constexpr double kAway = -1e9;

bool isFinger(const SDL_Event& e) {
    return e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION || e.type == SDL_FINGERUP;
}

bool isMouse(const SDL_Event& e) {
    return e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN ||
           e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEWHEEL;
}

// A touch pad's fingers lie on the pad, not on the window, and move the mouse, which SDL
// reports as well; only a screen's fingers point. A device SDL does not list is taken for a
// screen: asked about one, SDL would enumerate its devices again, or without video crash.
bool onScreen(SDL_TouchID device) {
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i) {
        if (SDL_GetTouchDevice(i) == device) {
            return SDL_GetTouchDeviceType(device) == SDL_TOUCH_DEVICE_DIRECT;
        }
    }
    return true;
}

}  // namespace

bool madeUp(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            return e.motion.which == SDL_TOUCH_MOUSEID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return e.button.which == SDL_TOUCH_MOUSEID;
        case SDL_MOUSEWHEEL:
            return e.wheel.which == SDL_TOUCH_MOUSEID;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return e.tfinger.touchId == SDL_MOUSE_TOUCHID;
        default:
            return false;
    }
}

bool Touch::take(const SDL_Event& e, double now, const WindowState& window, ui::Input& in,
                 LoopEvents& loop) {
    if (madeUp(e)) return true;
    if (isMouse(e)) {
        pointing_ = false;
        return false;
    }
    if (!isFinger(e)) return false;
    const SDL_TouchFingerEvent& f = e.tfinger;
    if (!onScreen(f.touchId)) return true;
    // SDL gives a finger's place as a share of the window's size.
    const double x = f.x * window.width;
    const double y = f.y * window.height;
    const Key key{f.touchId, f.fingerId};
    Finger* finger = find(key);
    if (e.type == SDL_FINGERDOWN) {
        // A finger held that comes down again lifted unseen: SDL on Wayland drops the
        // compositor's cancel, which then hands the finger's number out anew. The touch
        // starts afresh, its press taking over the pointer the old one held.
        if (finger != nullptr) fingers_.clear();
        down(Finger{key, x, y, x, y, x, y}, now, in, loop);
        return true;
    }
    // A finger that came down before the window knew of it.
    if (finger == nullptr) return true;
    finger->x = x;
    finger->y = y;
    if (e.type == SDL_FINGERMOTION) {
        motion(*finger, in, loop);
    } else {
        const Finger lifted = *finger;
        fingers_.erase(fingers_.begin() + (finger - fingers_.data()));
        up(lifted, now, in, loop);
    }
    return true;
}

Touch::Finger* Touch::find(const Key& key) {
    const auto it = std::find_if(fingers_.begin(), fingers_.end(),
                                 [&key](const Finger& f) { return f.key == key; });
    return it == fingers_.end() ? nullptr : &*it;
}

void Touch::down(const Finger& finger, double now, ui::Input& in, LoopEvents& loop) {
    fingers_.push_back(finger);
    if (fingers_.size() == 1) {
        spent_ = false;
        pair_ = Pair::None;
        pointing_ = true;
        pressing_ = true;
        jumped_ = true;
        pointerFinger_ = finger.key;
        longPressAt_ = now + kLongPressSeconds;
        loop.pointerX = finger.x;
        loop.pointerY = finger.y;
        loop.leftDown = true;
        in.mousePressed = true;
        return;
    }
    if (fingers_.size() != 2 || !pressing_ || spent_) return;
    // A tap of this finger, or both moving: which one, their wandering from here tells.
    pair_ = Pair::Waiting;
    secondFinger_ = finger.key;
    secondDownAt_ = now;
    longPressAt_ = kNever;
    for (Finger& f : fingers_) {
        f.startX = f.lastX = f.x;
        f.startY = f.lastY = f.y;
    }
}

void Touch::motion(const Finger& finger, ui::Input& in, LoopEvents& loop) {
    const bool paired = finger.key == pointerFinger_ || finger.key == secondFinger_;
    if (pair_ == Pair::Waiting && paired && finger.wandered()) {
        // Two fingers move the table: what the first one pressed is let go where it is.
        pair_ = Pair::Pinching;
        if (pressing_) {
            pressing_ = false;
            letGo_ = true;
            loop.leftDown = false;
            in.mouseReleased = true;
        }
        return;
    }
    if (pair_ == Pair::Pinching || !pressing_ || !(finger.key == pointerFinger_)) return;
    loop.pointerX = finger.x;
    loop.pointerY = finger.y;
    if (finger.wandered()) longPressAt_ = kNever;
}

void Touch::up(const Finger& finger, double now, ui::Input& in, LoopEvents& loop) {
    if (pair_ == Pair::Waiting && finger.key == secondFinger_) {
        if (now - secondDownAt_ <= kSecondTapSeconds && !finger.wandered()) in.rightPressed = true;
        pair_ = Pair::None;
    } else if (pressing_ && finger.key == pointerFinger_) {
        pressing_ = false;
        longPressAt_ = kNever;
        loop.pointerX = finger.x;
        loop.pointerY = finger.y;
        loop.leftDown = false;
        noteLeftRelease(now, in, loop);
        pair_ = Pair::None;
        spent_ = true;
    } else if (pair_ == Pair::Pinching &&
               (finger.key == pointerFinger_ || finger.key == secondFinger_)) {
        pair_ = Pair::None;
        spent_ = true;
    }
    if (fingers_.empty()) {
        spent_ = false;
        pair_ = Pair::None;
    }
}

bool Touch::endFrame(double now, ui::Ctx& ctx) {
    ui::Input& in = ctx.input;
    in.touch = pointing_;
    if (letGo_) {
        // A finger that lands on a button and then pinches means no click on it.
        ui::dropPointer();
        letGo_ = false;
    }
    if (jumped_) {
        in.dx = in.dy = 0;
        jumped_ = false;
    }
    // A finger that lifted points at nothing: what it tapped shows no hover, no tooltip. Its
    // release still comes where it was.
    if (pointing_ && fingers_.empty() && !in.mouseReleased) {
        in.mouseX = in.mouseY = kAway;
        in.dx = in.dy = 0;
    }
    if (pressing_ && pair_ == Pair::None && now >= longPressAt_) {
        longPressAt_ = kNever;
        in.rightPressed = true;
        return true;
    }
    if (pair_ != Pair::Pinching) return false;
    Finger* a = find(pointerFinger_);
    Finger* b = find(secondFinger_);
    const double before = std::hypot(a->lastX - b->lastX, a->lastY - b->lastY);
    const double after = std::hypot(a->x - b->x, a->y - b->y);
    const double midX = (a->x + b->x) / 2;
    const double midY = (a->y + b->y) / 2;
    const double panX = midX - (a->lastX + b->lastX) / 2;
    const double panY = midY - (a->lastY + b->lastY) / 2;
    a->lastX = a->x;
    a->lastY = a->y;
    b->lastX = b->x;
    b->lastY = b->y;
    // Fingers at one spot have no spread to follow.
    const double zoom = before >= 1 && after >= 1 ? after / before : 1;
    if (zoom == 1 && panX == 0 && panY == 0) return false;
    in.zoomFactor *= zoom;
    in.zoomX = midX;
    in.zoomY = midY;
    in.panDX += panX;
    in.panDY += panY;
    return true;
}

double Touch::untilLongPress(double now) const {
    if (!pressing_ || pair_ != Pair::None) return kNever;
    return std::max(0.0, longPressAt_ - now);
}

}  // namespace app
