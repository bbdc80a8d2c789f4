#include "app/gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/pad_pointer.h"
#include "platform/outside_text.h"

namespace app {

namespace {

constexpr double kFullDeflection = 32767;
// At full deflection held a moment; up to kBoost times that the longer it is held.
constexpr double kPointerSpeed = 700;
constexpr double kBoost = 2.5;
constexpr double kBoostSeconds = 0.8;
constexpr double kOnTargetSlowdown = 0.35;
// No frame moves the pointer by more than this many seconds of stick, so a stalled frame
// does not fling it across the window.
constexpr double kLongestStep = 0.05;
// Triggers press past the first and let go below the second, so a trigger held half-way
// does not flicker.
constexpr int kTriggerPress = 16000;
constexpr int kTriggerLetGo = 8000;
constexpr double kArrowRepeatDelay = 0.4;
constexpr double kArrowRepeatEvery = 0.1;
// A sleeping loop reads the pads this often; SDL on its own would wake it every millisecond
// while one is plugged in.
constexpr int kPadPollMs = 15;

bool outOfDeadZone(int ax, int ay) {
    return std::hypot(static_cast<double>(ax), static_cast<double>(ay)) > kStickDeadZone;
}

SDL_Keycode arrowFor(SDL_GameControllerButton b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return SDLK_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return SDLK_DOWN;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return SDLK_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return SDLK_RIGHT;
        default:
            return SDLK_UNKNOWN;
    }
}

bool isMouse(const SDL_Event& e) {
    return e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEWHEEL;
}

// The OS pointer stays where the mouse left it; while the pad's pointer is drawn instead,
// a second one standing still would only mislead.
void showSystemCursor(bool shown) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

std::string nameOf(SDL_GameController* c) {
    const char* name = SDL_GameControllerName(c);
    return platform::consoleText(name != nullptr ? name : "?");
}

}  // namespace

PointerVelocity stickVelocity(int ax, int ay, double held, bool onTarget) {
    const double mag = std::hypot(static_cast<double>(ax), static_cast<double>(ay));
    if (mag <= kStickDeadZone) return {};
    const double d = std::min((mag - kStickDeadZone) / (kFullDeflection - kStickDeadZone), 1.0);
    const double boost = 1 + (kBoost - 1) * d * std::clamp(held / kBoostSeconds, 0.0, 1.0);
    double speed = kPointerSpeed * d * d * boost;
    if (onTarget) speed *= kOnTargetSlowdown;
    return PointerVelocity{speed * ax / mag, speed * ay / mag};
}

bool isPadClick(const SDL_Event& e) {
    return (e.type == SDL_CONTROLLERBUTTONDOWN || e.type == SDL_CONTROLLERBUTTONUP) &&
           e.cbutton.button == SDL_CONTROLLER_BUTTON_A;
}

Gamepad::~Gamepad() {
    for (SDL_GameController* c : open_) SDL_GameControllerClose(c);
}

bool Gamepad::moving() const {
    return outOfDeadZone(stickX_, stickY_);
}

void Gamepad::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (c == nullptr) {
        std::fprintf(stderr, "[pad] Gamepad %d nicht geöffnet (%s)\n", deviceIndex, SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    for (SDL_GameController* known : open_) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(known)) == id) {
            // Opened already: SDL counts the second opening, so it is closed again.
            SDL_GameControllerClose(c);
            return;
        }
    }
    open_.push_back(c);
    std::fprintf(stderr, "[pad] %s verbunden\n", nameOf(c).c_str());
}

void Gamepad::close(SDL_JoystickID id) {
    for (auto it = open_.begin(); it != open_.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != id) continue;
        std::fprintf(stderr, "[pad] %s getrennt\n", nameOf(*it).c_str());
        SDL_GameControllerClose(*it);
        open_.erase(it);
        return;
    }
}

void Gamepad::takeOver(const LoopEvents& loop) {
    if (inUse_) return;
    inUse_ = true;
    x_ = loop.pointerX;
    y_ = loop.pointerY;
    if (!cursorHidden_) showSystemCursor(false);
    cursorHidden_ = true;
}

// Lets go of everything the pad holds, as when it is unplugged or the mouse takes over.
void Gamepad::release(ui::Input& in) {
    if (leftDown_) in.mouseReleased = true;
    leftDown_ = previewDown_ = false;
    triggerDown_[0] = triggerDown_[1] = false;
    stickX_ = stickY_ = 0;
    heldArrow_ = 0;
}

void Gamepad::button(SDL_GameControllerButton b, bool down, double now, ui::Input& in,
                     LoopEvents& loop) {
    if (down) takeOver(loop);
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            // A release without its press (held when the game started) would click.
            if (down == leftDown_) return;
            leftDown_ = down;
            clickThisFrame_ = true;
            if (down) {
                in.mousePressed = true;
                return;
            }
            noteLeftRelease(now, in, loop);
            return;
        case SDL_CONTROLLER_BUTTON_B:
            if (down) in.keys.push_back(SDLK_ESCAPE);
            return;
        case SDL_CONTROLLER_BUTTON_X:
            if (down) in.rightPressed = true;
            return;
        case SDL_CONTROLLER_BUTTON_Y:
            previewDown_ = down;
            return;
        case SDL_CONTROLLER_BUTTON_START:
            if (down) in.keys.push_back(SDLK_p);
            return;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            if (down) in.keys.push_back(SDLK_PAGEUP);
            return;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            if (down) in.keys.push_back(SDLK_PAGEDOWN);
            return;
        default:
            break;
    }
    const SDL_Keycode arrow = arrowFor(b);
    if (arrow == SDLK_UNKNOWN) return;
    if (down) {
        in.keys.push_back(arrow);
        heldArrow_ = arrow;
        // The repeat's clock is the frame's, which step has.
        nextRepeat_ = -1;
    } else if (heldArrow_ == arrow) {
        heldArrow_ = 0;
    }
}

void Gamepad::axis(SDL_GameControllerAxis a, int value, ui::Input& in) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            stickX_ = value;
            return;
        case SDL_CONTROLLER_AXIS_LEFTY:
            stickY_ = value;
            return;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
            const bool right = a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
            bool& pressed = triggerDown_[right ? 1 : 0];
            if (!pressed && value > kTriggerPress) {
                pressed = true;
                in.keys.push_back(right ? SDLK_PLUS : SDLK_MINUS);
            } else if (pressed && value < kTriggerLetGo) {
                pressed = false;
            }
            return;
        }
        default:
            return;
    }
}

bool Gamepad::handle(const SDL_Event& e, double now, ui::Input& in, LoopEvents& loop) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            open(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(e.cdevice.which);
            release(in);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            button(static_cast<SDL_GameControllerButton>(e.cbutton.button),
                   e.type == SDL_CONTROLLERBUTTONDOWN, now, in, loop);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            const auto a = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
            axis(a, e.caxis.value, in);
            if (moving() || triggerDown_[0] || triggerDown_[1]) takeOver(loop);
            return true;
        }
        case SDL_CONTROLLERDEVICEREMAPPED:
            return true;
        case SDL_JOYDEVICEADDED:
            // A controller arrives as a joystick too; one without a mapping only so.
            if (!SDL_IsGameController(e.jdevice.which)) {
                const char* name = SDL_JoystickNameForIndex(e.jdevice.which);
                std::fprintf(stderr,
                             "[pad] %s ohne Zuordnung — nicht nutzbar, bis eine "
                             "gamecontrollerdb.txt sie gibt\n",
                             platform::consoleText(name != nullptr ? name : "?").c_str());
            }
            return true;
        default:
            break;
    }
    if (isMouse(e) && inUse_) {
        inUse_ = false;
        release(in);
        showSystemCursor(true);
        cursorHidden_ = false;
    }
    return false;
}

void Gamepad::step(double now, bool onTarget, double width, double height, ui::Input& in,
                   LoopEvents& loop) {
    // The stick's first step moves nothing: the time since the last one passed at rest.
    if (!moving()) {
        movingSince_ = -1;
    } else if (movingSince_ < 0) {
        movingSince_ = now;
        lastStep_ = now;
    }
    const double dt = lastStep_ < 0 ? 0 : std::clamp(now - lastStep_, 0.0, kLongestStep);
    lastStep_ = now;
    // A press or release is where the pointer was: moved in the same frame, it would drag.
    if (movingSince_ >= 0 && !clickThisFrame_) {
        const PointerVelocity v = stickVelocity(stickX_, stickY_, now - movingSince_, onTarget);
        x_ += v.x * dt;
        y_ += v.y * dt;
        if (width > 0 && height > 0) {
            x_ = std::clamp(x_, 0.0, width - 1);
            y_ = std::clamp(y_, 0.0, height - 1);
        }
    }
    clickThisFrame_ = false;
    if (heldArrow_ != 0) {
        if (nextRepeat_ < 0) {
            nextRepeat_ = now + kArrowRepeatDelay;
        } else if (now >= nextRepeat_) {
            in.keys.push_back(heldArrow_);
            nextRepeat_ = now + kArrowRepeatEvery;
        }
    }
    in.padInUse = inUse_;
    if (!inUse_) return;
    loop.pointerX = x_;
    loop.pointerY = y_;
    loop.leftDown = loop.leftDown || leftDown_;
}

void Gamepad::poll() const {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) SDL_GameControllerUpdate();
}

int Gamepad::longestWaitMs(int waitMs) const {
    return open_.empty() ? waitMs : std::min(waitMs, kPadPollMs);
}

void Gamepad::placePointer(double x, double y) {
    if (!inUse_) return;
    x_ = x;
    y_ = y;
}

bool Gamepad::previewHeld() const {
    return previewDown_;
}

void Gamepad::finishFrame(ui::Ctx& ctx) const {
    if (inUse_ && ctx.cr != nullptr) drawPadPointer(ctx.cr, x_, y_);
    if (moving()) ctx.keepsMoving();
    if (heldArrow_ != 0) ctx.changesAt(nextRepeat_ < 0 ? ctx.time : nextRepeat_);
}

}  // namespace app
