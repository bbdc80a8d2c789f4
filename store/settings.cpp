/*
 * Gives access to the one State record and passes loading, saving and flushing on to its settings
 * and saves files.
 */
#include "store/settings.h"

#include <chrono>

#include "platform/record.h"
#include "store/settings_json.h"
#include "store/state.h"

namespace store {

State& st() {
    return platform::record<State>();
}

void init() {
    State& s = st();
    if (s.loaded) return;
    // Set before the loads, so they run once even when a file turns out missing or damaged.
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
    const js::Value doc = st().settingsFile.load();
    // Anything but an object is skipped, and the settings keep their present values.
    if (doc.type == js::Type::Object) applySettingsJson(doc, st().settings);
}

void saveSettings() {
    st().settingsFile.save(settingsToJson(st().settings).dump());
}

void flush() {
    st().settingsFile.flush();
    st().savesFile.flush();
}

int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace store
