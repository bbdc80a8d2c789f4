#include "ui/game.h"

#include <cstdio>

#include "platform/crash.h"
#include "ui/screens/screens.h"

namespace ui {

namespace {

std::unique_ptr<Screen> makeScreen(const GameState& s) {
    switch (s.kind) {
        case Splash:
            return makeSplashScreen();
        case Menu:
            return makeMenuScreen();
        case LevelSelect:
            return makeLevelSelectScreen();
        case Playing:
            return makePlayingScreen(s.levelId, s.rows, s.cols);
        case Solved:
            return makeSolvedScreen(s.levelId, s.rows, s.cols, s.elapsedMs);
        case Gallery:
            return makeGalleryScreen();
        case Settings:
            return makeSettingsScreen();
        case About:
            return makeAboutScreen();
        case Licenses:
            return makeLicensesScreen();
        default:
            return nullptr;
    }
}

}  // namespace

Game& Game::instance() {
    static Game game;
    return game;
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

    std::unique_ptr<Screen> next = makeScreen(top);
    if (!next) return;
    // The new screen is built while the old one still exists; only then is the old one dropped.
    current.swap(next);
}

void Game::update(Ctx& ctx) {
    ensureScreen();
    if (current) current->update(ctx);
}

}  // namespace ui
