#include "ui/game.h"

#include <cstdio>

#include "platform/crash.h"
#include "platform/record.h"
#include "ui/claim.h"
#include "ui/focus.h"

namespace ui {

Game& Game::instance() {
    return platform::record<Game>();
}

void Game::push(const GameState& state) {
    stack.push_back(state);
    ++revision;
}

void Game::pop() {
    if (stack.size() >= 2) stack.pop_back();
    ++revision;
}

void Game::replace(const GameState& state) {
    stack.back() = state;
    ++revision;
}

void Game::resetTo(const GameState& state) {
    stack.clear();
    stack.push_back(state);
    ++revision;
}

void Game::ensureScreen() {
    if (current && builtRevision == revision) return;
    builtRevision = revision;
    const GameState top = stack.back();

    char context[160];
    std::snprintf(context, sizeof context, "Bildschirm %d, Bild %s, Raster %dx%d", top.kind,
                  top.levelId.empty() ? "-" : top.levelId.c_str(), top.rows, top.cols);
    platform::setCrashContext(context);

    std::unique_ptr<Screen> next = factory ? factory(top) : nullptr;
    if (!next) return;
    // The new screen is built while the old one still exists; only then is the old one dropped.
    current.swap(next);
}

void Game::update(Ctx& ctx) {
    const int built = builtRevision;
    ensureScreen();
    // A click begun on the screen before was meant for that one.
    if (builtRevision != built) pointerContentChanged();
    // The keyboard's moves are judged on the controls the screen showed in the last frame.
    beginFocusFrame(ctx, builtRevision != built);
    if (overlay) {
        overlay(ctx, current.get());
    } else if (current) {
        current->update(ctx);
    }
}

}  // namespace ui
