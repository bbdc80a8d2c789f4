#pragma once

#include <cairo.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "ui/fling.h"

namespace ui {

// A rectangle in logical pixels (device pixels divided by the display scale).
struct Rect {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;

    // Left and top edges are inside, right and bottom edges outside.
    bool contains(double px, double py) const {
        return px >= x && py >= y && px < x + w && py < y + h;
    }
};

// What happened since the previous frame; the frame loop refills it every frame.
struct Input {
    double mouseX = 0;
    double mouseY = 0;
    bool mouseDown = false;
    bool mousePressed = false;
    bool mouseReleased = false;
    bool doubleClick = false;
    bool rightPressed = false;
    bool middleDown = false;
    double wheel = 0;
    double dx = 0;
    double dy = 0;
    std::vector<int> keys;  // SDL keycodes of this frame's key-down events, in arrival order
    // Whether Shift was held as each of keys went down: a quick Shift+Tab lets Shift go again
    // within the frame. Missing entries read as shift.
    std::vector<bool> keyShifted;
    // Whether each of keys is a held key's repeat (SDL_KEYDOWN's repeat), not a press: what
    // acts once per press skips those. Missing entries read as presses.
    std::vector<bool> keyRepeated;
    bool ctrl = false;
    bool shift = false;
    // Tab is held down now, whether or not it was pressed this frame.
    bool tabHeld = false;
    // A game controller, not the mouse, was used last: the pointer is its, and hints name
    // its buttons.
    bool padInUse = false;
    // Two fingers this frame: what they hold moved by (panDX, panDY), then zoomed by
    // zoomFactor about the window point (zoomX, zoomY); 1 and 0 without them.
    double zoomFactor = 1;
    double zoomX = 0;
    double zoomY = 0;
    double panDX = 0;
    double panDY = 0;
    // The pointer is a finger: the last pointer input came from a touch screen.
    bool touch = false;

    // A press of keycode this frame; a held key's repeats are no new press.
    bool hasKey(int keycode) const;
    bool shiftedAt(size_t index) const {
        return index < keyShifted.size() ? static_cast<bool>(keyShifted[index]) : shift;
    }
    bool repeatedAt(size_t index) const {
        return index < keyRepeated.size() && static_cast<bool>(keyRepeated[index]);
    }
    // Takes out every key for which take(key, shifted, repeated) says it was acted on; the
    // rest keep their order and their marks.
    template <typename Take>
    void takeKeys(Take take) {
        std::vector<int> rest;
        std::vector<bool> restShifted, restRepeated;
        for (size_t k = 0; k < keys.size(); ++k) {
            if (take(keys[k], shiftedAt(k), repeatedAt(k))) continue;
            rest.push_back(keys[k]);
            restShifted.push_back(shiftedAt(k));
            restRepeated.push_back(repeatedAt(k));
        }
        keys.swap(rest);
        keyShifted.swap(restShifted);
        keyRepeated.swap(restRepeated);
    }
};

struct AppContext;

// The frame context handed by reference to every screen and widget.
struct Ctx {
    // The owner of the game's records (ui/app_context.h); null where a test drives widgets
    // without one.
    AppContext* app = nullptr;
    cairo_t* cr = nullptr;
    double width = 0;
    double height = 0;
    double time = 0;
    double dt = 0;
    // Seconds the window was in play (shown and focused, or unfocused only briefly); stands
    // still otherwise, and across the frames a hidden window does not draw.
    double activeTime = 0;
    Input input;
    bool quit = false;
    bool scrollDragging = false;
    double scrollDragDist = 0;
    Fling scrollVelocity;
    double* scrollTarget = nullptr;
    // The pointer is over something it can take (a button, a piece) in this frame; a pad's
    // pointer slows down there, so that it settles on it.
    bool pointerOnTarget = false;
    // Where the screen moved the keyboard's cursor this frame for a game controller's pointer
    // to follow, such as onto the piece the shoulder buttons stepped to.
    bool pointerWanted = false;
    double pointerWantedX = 0;
    double pointerWantedY = 0;
    // The earliest ctx.time at which something drawn this frame changes by itself; the loop
    // draws again at input or then, and sleeps in between. Infinity: only input changes it.
    double nextChange = std::numeric_limits<double>::infinity();

    // Something on screen changes at the given ctx.time without input: a clock's next second,
    // a notice's end, a worker's awaited result polled for.
    void changesAt(double when) { nextChange = std::min(nextChange, when); }
    // Something moves (a drag, a glide, a fade): the next frame is wanted as soon as may be.
    void keepsMoving() { changesAt(time); }
    // Something drifts slowly (the menu's floating pieces, a wavy title): at half a display's
    // rate it looks as smooth and costs half.
    void keepsDrifting() { changesAt(time + 1.0 / 30); }

    // A right press inside r; independent of who owns the left button (ui/claim.h).
    bool takeRightClick(const Rect& r) const;
    bool hover(const Rect& r) const;
};

enum ScreenKind : int {
    Splash = 0,
    Menu = 1,
    LevelSelect = 2,
    Playing = 3,
    Solved = 4,
    Gallery = 5,
    Settings = 6,
    About = 7,
    Licenses = 8,
    PhotoPicker = 9,
};

// One entry of the screen stack.
struct GameState {
    GameState() = default;
    // Lets callers name only the fields a screen needs: GameState{Menu}.
    GameState(int kind, std::string levelId = {}, int rows = 0, int cols = 0,
              long long elapsedMs = 0)
        : kind(kind), levelId(std::move(levelId)), rows(rows), cols(cols), elapsedMs(elapsedMs) {}

    int kind = Splash;
    std::string levelId;
    int rows = 0;
    int cols = 0;
    long long elapsedMs = 0;
};

class Screen {
  public:
    virtual ~Screen() = default;
    // Draws the screen and handles its input for one frame.
    virtual void update(Ctx& ctx) = 0;
    // Readies the screen for a dialog opened above it from outside, such as for a dropped
    // photo: false while the screen has a dialog of its own open.
    virtual bool makeRoomForDialog() { return true; }
    // Where a note shown above the screen, such as why a photo cannot be opened, covers none
    // of its controls; empty for the band of the screen header beside its back button.
    virtual Rect noteBand(const Ctx&) { return {}; }
    // Whether the screen is still getting ready to take input, such as while a big puzzle's
    // pieces are cut.
    virtual bool preparing() const { return false; }
};

}  // namespace ui
