#pragma once

#include <memory>
#include <vector>

#include "ui/types.h"

namespace ui {

// The screen stack: one per process. Stack changes take effect when the next frame begins.
class Game {
  public:
    static Game& instance();

    void push(const GameState& state);
    // Keeps a lone entry but still rebuilds its screen on the next frame.
    void pop();
    void replace(const GameState& state);
    void resetTo(const GameState& state);
    // Builds the screen object for the top entry when the stack changed since the last build.
    void ensureScreen();
    void update(Ctx& ctx);

    std::vector<GameState> stack{GameState{}};
    std::unique_ptr<Screen> current;
    int builtRevision = -1;
    int revision = 0;
};

}  // namespace ui
