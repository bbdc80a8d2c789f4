#pragma once

#include <SDL_events.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/touch.h"
#include "store/settings.h"
#include "ui/types.h"

namespace app {

// What the event drain of a frame tells the loop, beyond the frame's input.
struct LoopEvents {
    bool running = true;
    bool settingsDirty = false;  // a stored window setting changed and is not yet saved
    bool saveNow = false;        // F11 changed the full-screen setting: save at once
    double lastLeftRelease = -10.0;
    // The pointer and its buttons as the events so far tell them, in window coordinates.
    double pointerX = 0;
    double pointerY = 0;
    bool leftDown = false;
    bool middleDown = false;
    // Files dropped on the window, in order, for the loop to offer and then clear.
    std::vector<std::string> droppedFiles;
    // The fingers on the window, which may hold the pointer.
    Touch touch;
};

// The window as the event drain sees it: its SDL flags, the size of the window manager's
// frame on its left and top, and its own size in window units.
struct WindowState {
    uint32_t flags = 0;
    int frameLeft = 0;
    int frameTop = 0;
    int width = 0;
    int height = 0;
};

// Gathers the events of one frame. A frame's input holds one pointer position and flags, so
// a button press or release gets a frame to itself: shared with the motion before it, a press
// would count that motion as a drag of what it grabbed; a press and its release in one slow
// frame would click wherever the pointer went afterwards. Keys and window events go along
// with whatever frame they arrive in.
class FrameEvents {
  public:
    // A new frame begins.
    void start() { pointerSeen_ = buttonSeen_ = false; }
    // Whether e belongs to the frame being gathered; when not, the frame ends and e is the
    // first event of the next one.
    bool takes(const SDL_Event& e);

  private:
    bool pointerSeen_ = false;
    bool buttonSeen_ = false;
};

// Seconds between two left releases that make the second a double click.
inline constexpr double kDoubleClickSeconds = 0.3;

// Folds one SDL event into the frame's input, the settings and the loop state. now is the
// event's time in seconds, which tells double clicks apart however late the event is handled.
void handleEvent(const SDL_Event& e, double now, const WindowState& window, ui::Input& in,
                 store::Settings& s, LoopEvents& loop);

// The left button was let go at now: a release, and a double click when the last one was
// recent enough.
void noteLeftRelease(double now, ui::Input& in, LoopEvents& loop);

}  // namespace app
