/*
 * Turns a stack entry's kind into a new screen through that screen's factory. Level and grid go to
 * the playing and solved screens, the elapsed time to the solved one alone; an unhandled kind
 * gives null, which the caller has to check for.
 */
#include "ui/screens/screens.h"

namespace ui {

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
        case PhotoPicker:
            return makePhotoPickerScreen();
        default:
            return nullptr;
    }
}

}  // namespace ui
