#pragma once

#include <memory>
#include <vector>

#include "ui/types.h"

namespace ui {

// Builds the screen of a stack entry; null when the entry names no screen.
using ScreenFactory = std::unique_ptr<Screen> (*)(const GameState&);
// Runs one frame of the screen below (null while none is built) together with whatever stands
// above every screen, such as a dialog that outlives the screens beneath it.
using FrameOverlay = void (*)(Ctx&, Screen* below);

// The screen stack. Stack changes take effect when the next frame begins.
class Game {
  public:
    // The installed stack (platform/record.h).
    static Game& instance();

    // The program hands over how screens are built, so the stack knows no screen itself;
    // until then no screen is built.
    void setScreenFactory(ScreenFactory f) { factory = f; }
    // Likewise what is drawn above the screens; without it the screen runs alone.
    void setOverlay(FrameOverlay f) { overlay = f; }

    void push(const GameState& state);
    // Keeps a lone entry but still rebuilds its screen on the next frame.
    void pop();
    void replace(const GameState& state);
    void resetTo(const GameState& state);
    // Builds the screen object for the top entry when the stack changed since the last build.
    void ensureScreen();
    void update(Ctx& ctx);
    // Drops the current screen, which saves what it holds. Run at exit before the store is
    // flushed: a screen left to the end of the process would save too late.
    void closeScreen() { current.reset(); }

    std::vector<GameState> stack{GameState{}};
    std::unique_ptr<Screen> current;
    ScreenFactory factory = nullptr;
    FrameOverlay overlay = nullptr;
    int builtRevision = -1;
    int revision = 0;
};

}  // namespace ui
