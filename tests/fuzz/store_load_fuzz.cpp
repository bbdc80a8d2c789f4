// libFuzzer target: opening "settings.dat" and "saves.dat" and loading what they hold.
// The first byte picks the file and whether the rest is sealed first (so that the loaders see
// the text) or handed over as raw file bytes (so that the container checks see them).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "js/json.h"
#include "paths/paths.h"
#include "store/own_photo_rules.h"
#include "store/own_photos.h"
#include "store/own_photos_json.h"
#include "store/saves_json.h"
#include "store/sealed.h"
#include "store/settings.h"
#include "store/settings_json.h"
#include "store/state.h"

namespace {

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Loading what was written gives back the same text.
void checkSettingsStable() {
    const std::string once = store::settingsToJson(store::settings()).dump();
    store::Settings again;
    store::applySettingsJson(js::parse(once), again);
    if (store::settingsToJson(again).dump() != once) std::abort();
}

void checkSavesStable() {
    const std::vector<store::OwnPhoto>& photos = store::ownPhotos();
    const std::string once =
        store::savesToJson(store::currentPuzzle(), store::solves(), {}, photos).dump();
    // A number that is not finite is written as null, which reads back as a default.
    if (once.find("null") != std::string::npos) return;
    const js::Value doc = js::parse(once);
    store::SavedPuzzle current;
    std::vector<store::SolveEntry> solves;
    std::vector<store::OwnPhoto> photosAgain;
    store::applySavesJson(doc, current, solves);
    store::applyOwnPhotosJson(doc, photosAgain);
    if (store::savesToJson(current, solves, {}, photosAgain).dump() != once) std::abort();
}

// Every imported photo kept is one the game could have added.
void checkOwnPhotosKeepable() {
    if (store::ownPhotos().size() > store::kMaxOwnPhotos) std::abort();
    for (const store::OwnPhoto& p : store::ownPhotos()) {
        if (!store::ownPhotoFault(p).empty()) std::abort();
    }
}

}  // namespace

// The loaders only ever see a scratch data directory, never the player's own; it is removed at
// exit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static char dir[] = "/tmp/vostrel-fuzz-XXXXXX";
    if (!mkdtemp(dir)) std::abort();
    setenv("XDG_DATA_HOME", dir, 1);
    paths::dataDir();
    std::atexit([] { std::filesystem::remove_all(dir); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool saves = data[0] & 1;
    const bool raw = data[0] & 2;
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);

    if (raw) {
        std::string plain;
        const int rc = platform::saveDecrypt(body, &plain);
        if (rc == 0 && !platform::looksSealed(body)) std::abort();
        if (rc != 0 && !plain.empty()) std::abort();
        return 0;
    }

    const std::string path = paths::dataDir() + (saves ? "/saves.dat" : "/settings.dat");
    writeFile(path, platform::saveEncrypt(body));
    store::State& s = store::st();
    if (saves) {
        s.current = store::SavedPuzzle();
        s.solves.clear();
        s.ownPhotos.clear();
        store::readSaves();
        if (s.current.valid &&
            (s.current.rows <= 0 || s.current.cols <= 0 || s.current.pieces.empty()))
            std::abort();
        checkSavesStable();
        checkOwnPhotosKeepable();
    } else {
        s.settings = store::Settings();
        store::loadSettings();
        if (s.settings.windowW < 640 || s.settings.windowH < 480) std::abort();
        if (!(s.settings.musicVolume >= 0 && s.settings.musicVolume <= 1)) std::abort();
        if (s.settings.difficulty < 0 || s.settings.difficulty > 5) std::abort();
        checkSettingsStable();
    }
    return 0;
}
