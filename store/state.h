#pragma once

#include <vector>

#include "store/game_files.h"
#include "store/own_photos.h"
#include "store/records.h"
#include "store/settings.h"
#include "store/store_file.h"

// The store's record, shared by the settings and the saves half of the store.
namespace store {

// Its files' writer threads end when it goes, so what was handed to them is on disk by then.
struct State {
    Settings settings;
    // The most recent game in progress, and the others, most recent first.
    SavedPuzzle current;
    std::vector<SavedPuzzle> others;
    std::vector<SolveEntry> solves;
    // The imported photos, the most recently imported first.
    std::vector<OwnPhoto> ownPhotos;
    bool loaded = false;
    // Before the saves' file, whose writer thread writes the games' files.
    GameFiles gameFiles;
    StoreFile settingsFile{"settings.dat"};
    StoreFile savesFile{"saves.dat"};
};

// The installed record.
State& st();

// Reads "saves.dat" into the record; run once by init().
void readSaves();
// Hands the current game, the list of the others' files, the records and the imported photos
// to the writer of "saves.dat", which first writes the games' files staged for it.
void writeSaves();

}  // namespace store
