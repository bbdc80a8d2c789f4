#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/interface_size.h"
#include "store/modes.h"
#include "store/records.h"

namespace store {

// A colour the player may leave at the built-in value.
struct OptColor {
    bool has = false;
    uint32_t rgb = 0;  // 0xRRGGBB, only the low 24 bits count

    // The player's colour, or the built-in one where they left it.
    uint32_t orElse(uint32_t builtIn) const { return has ? rgb : builtIn; }
};

struct Settings {
    std::string language;  // empty: the system language
    bool soundOn = true;
    int difficulty = 1;    // index into core::difficulties()
    int photoPieces = 96;  // the count last chosen for a photo, one of core::photoPieceCounts()
    double musicVolume = 0.55;
    double sfxVolume = 0.75;
    BoardLayout boardLayout = BoardLayout::ScrollTray;
    BoardZoomMode boardZoomMode = BoardZoomMode::AutoOnPickup;
    RotationMode rotationMode = RotationMode::Off;
    bool showSecondRow = true;
    OptColor bgColor;
    OptColor boardColor;
    OptColor trayBgColor;
    OptColor trayBorderColor;
    OptColor gridColor;
    bool hideConnectedBorder = false;
    // A faint photograph on the board's empty cells.
    bool ghostImage = false;
    InterfaceSize interfaceSize = InterfaceSize::Automatic;
    // Pieces laid beside their neighbours in the picture join into groups on the table.
    bool joinPieces = true;
    int windowW = 1280;
    int windowH = 800;
    int windowX = -1;  // -1: the system places the window
    int windowY = -1;
    bool maximized = false;
    bool fullscreen = false;
};

// Once per record (store/state.h): loads "settings.dat", then "saves.dat". Later calls do nothing.
void init();

// The installed record's parts; before init() they hold the defaults.
Settings& settings();
SavedPuzzle& currentPuzzle();
std::vector<SolveEntry>& solves();

// Reads "settings.dat" into settings(); missing or damaged files leave the fields as they are.
void loadSettings();
// Hands every setting to the writer of "settings.dat"; failures leave the old file.
void saveSettings();

// Returns once every change handed to the store is on disk (or has failed). The game calls it
// before it ends; the files are written on a thread of their own, so a slow disk never holds
// up a frame.
void flush();

// Wall-clock milliseconds since the Unix epoch.
int64_t nowMs();

}  // namespace store
