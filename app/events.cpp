#include "app/events.h"

#include "app/gamepad.h"

namespace app {

namespace {

// A finger coming down or lifting may press or release the pointer's buttons.
bool isButton(const SDL_Event& e) {
    return e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
           e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP || isPadClick(e);
}

bool isPointer(const SDL_Event& e) {
    return isButton(e) || e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEWHEEL ||
           e.type == SDL_FINGERMOTION;
}

void trackButton(const SDL_MouseButtonEvent& b, bool down, LoopEvents& loop) {
    loop.pointerX = b.x;
    loop.pointerY = b.y;
    if (b.button == SDL_BUTTON_LEFT) loop.leftDown = down;
    if (b.button == SDL_BUTTON_MIDDLE) loop.middleDown = down;
}

void handleKey(const SDL_KeyboardEvent& key, ui::Input& in, store::Settings& s, LoopEvents& loop) {
    const SDL_Keycode sym = key.keysym.sym;
    if (sym == SDLK_F11) {
        if (key.repeat != 0) return;
        s.fullscreen = !s.fullscreen;
        loop.saveNow = true;
    } else if (sym == SDLK_q && (key.keysym.mod & KMOD_CTRL) != 0) {
        loop.running = false;
    } else {
        in.keys.push_back(sym);
        in.keyShifted.resize(in.keys.size() - 1, false);
        in.keyShifted.push_back((key.keysym.mod & KMOD_SHIFT) != 0);
        in.keyRepeated.resize(in.keys.size() - 1, false);
        in.keyRepeated.push_back(key.repeat != 0);
        // The modifiers as the key went down: on a slow frame they may be up again by the time
        // the frame reads the keyboard.
        if ((key.keysym.mod & KMOD_CTRL) != 0) in.ctrl = true;
        if ((key.keysym.mod & KMOD_SHIFT) != 0) in.shift = true;
    }
}

void handleWindow(const SDL_WindowEvent& w, const WindowState& window, store::Settings& s,
                  LoopEvents& loop) {
    // Only a plain window's geometry is worth remembering.
    const uint32_t notPlain = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP |
                              SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED;
    const bool plain = !s.fullscreen && (window.flags & notPlain) == 0;
    switch (w.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (!plain) return;
            s.windowW = w.data1;
            s.windowH = w.data2;
            loop.settingsDirty = true;
            return;
        case SDL_WINDOWEVENT_MOVED:
            if (!plain) return;
            // A new window is placed with its frame's corner at the stored position, but the
            // event reports the inside: storing that would move the window down by the title
            // bar at every start.
            s.windowX = w.data1 - window.frameLeft;
            s.windowY = w.data2 - window.frameTop;
            loop.settingsDirty = true;
            return;
        case SDL_WINDOWEVENT_MAXIMIZED:
            s.maximized = true;
            loop.settingsDirty = true;
            return;
        case SDL_WINDOWEVENT_RESTORED:
            s.maximized = false;
            loop.settingsDirty = true;
            return;
        default:
            return;
    }
}

}  // namespace

bool FrameEvents::takes(const SDL_Event& e) {
    if (!isPointer(e) || madeUp(e)) return true;
    if (buttonSeen_ || (isButton(e) && pointerSeen_)) return false;
    pointerSeen_ = true;
    buttonSeen_ = isButton(e);
    return true;
}

void handleEvent(const SDL_Event& e, double now, const WindowState& window, ui::Input& in,
                 store::Settings& s, LoopEvents& loop) {
    if (loop.touch.take(e, now, window, in, loop)) return;
    switch (e.type) {
        case SDL_QUIT:
            loop.running = false;
            break;
        case SDL_MOUSEMOTION:
            loop.pointerX = e.motion.x;
            loop.pointerY = e.motion.y;
            break;
        case SDL_MOUSEBUTTONDOWN:
            trackButton(e.button, true, loop);
            if (e.button.button == SDL_BUTTON_LEFT) in.mousePressed = true;
            if (e.button.button == SDL_BUTTON_RIGHT) in.rightPressed = true;
            break;
        case SDL_MOUSEBUTTONUP:
            trackButton(e.button, false, loop);
            if (e.button.button == SDL_BUTTON_LEFT) noteLeftRelease(now, in, loop);
            break;
        case SDL_MOUSEWHEEL:
            in.wheel += e.wheel.y;
            break;
        case SDL_KEYDOWN:
            handleKey(e.key, in, s, loop);
            break;
        case SDL_WINDOWEVENT:
            handleWindow(e.window, window, s, loop);
            break;
        case SDL_DROPFILE:
            // The event owns its string.
            if (e.drop.file != nullptr) {
                loop.droppedFiles.emplace_back(e.drop.file);
                SDL_free(e.drop.file);
            }
            break;
        case SDL_DROPTEXT:
            // Text dragged onto the window is not a photo, but its string is still ours.
            SDL_free(e.drop.file);
            break;
        default:
            break;
    }
}

void noteLeftRelease(double now, ui::Input& in, LoopEvents& loop) {
    in.mouseReleased = true;
    if (now - loop.lastLeftRelease < kDoubleClickSeconds) in.doubleClick = true;
    loop.lastLeftRelease = now;
}

}  // namespace app
