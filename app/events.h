#pragma once

#include <SDL_events.h>

#include <cstdint>
#include <string>
#include <vector>

#include "store/settings.h"
#include "ui/types.h"

namespace app {

// What the event drain of a frame tells the loop, beyond the frame's input.
struct LoopEvents {
    bool running = true;
    bool settingsDirty = false;  // a stored window setting changed and is not yet saved
    bool saveNow = false;        // F11 changed the full-screen setting: save at once
    double lastLeftRelease = -10.0;
    // Files dropped on the window, in order, for the loop to offer and then clear.
    std::vector<std::string> droppedFiles;
};

// The window as the event drain sees it: its SDL flags and the size of the window manager's
// frame on its left and top.
struct WindowState {
    uint32_t flags = 0;
    int frameLeft = 0;
    int frameTop = 0;
};

// Seconds between two left releases that make the second a double click.
inline constexpr double kDoubleClickSeconds = 0.3;

// Folds one SDL event into the frame's input, the settings and the loop state.
// now is the current loop time in seconds.
void handleEvent(const SDL_Event& e, double now, const WindowState& window, ui::Input& in,
                 store::Settings& s, LoopEvents& loop);

}  // namespace app
