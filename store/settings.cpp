#include "store/settings.h"

#include <chrono>

#include "paths/paths.h"
#include "store/sealed_file.h"
#include "store/settings_json.h"
#include "store/state.h"

namespace store {
namespace {

std::string settingsPath() {
    return paths::dataDir() + "/settings.dat";
}

}  // namespace

State& st() {
    static State state;
    return state;
}

void init() {
    State& s = st();
    if (s.loaded) return;
    s.loaded = true;
    loadSettings();
    readSaves();
}

Settings& settings() {
    return st().settings;
}
SavedPuzzle& currentPuzzle() {
    return st().current;
}
std::vector<SolveEntry>& solves() {
    return st().solves;
}

void loadSettings() {
    const std::string text = readSealed(settingsPath());
    if (text.empty()) return;
    const js::Value doc = js::parse(text);
    if (doc.type != js::Type::Object) return;
    applySettingsJson(doc, st().settings);
}

void saveSettings() {
    writeSealed(settingsPath(), settingsToJson(st().settings));
}

int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace store
