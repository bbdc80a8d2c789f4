#pragma once

#include <memory>
#include <string>

#include "ui/types.h"

namespace ui {

// The screen of a stack entry, built by the entry's factory below; null for an unknown kind.
std::unique_ptr<Screen> makeScreen(const GameState& state);

// One factory per screen; each returns a new screen owned by the caller.
std::unique_ptr<Screen> makeSplashScreen();
std::unique_ptr<Screen> makeMenuScreen();
std::unique_ptr<Screen> makeLevelSelectScreen();
std::unique_ptr<Screen> makePlayingScreen(const std::string& levelId, int rows, int cols);
std::unique_ptr<Screen> makeSolvedScreen(const std::string& levelId, int rows, int cols,
                                         long long elapsedMs);
std::unique_ptr<Screen> makeGalleryScreen();
std::unique_ptr<Screen> makeSettingsScreen();
std::unique_ptr<Screen> makeAboutScreen();
std::unique_ptr<Screen> makeLicensesScreen();
std::unique_ptr<Screen> makePhotoPickerScreen();

}  // namespace ui
