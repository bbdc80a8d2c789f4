/*
 * Turns a screen's name into the state the game starts with, and can then swap the playing
 * screen's grid for one given as text. applyDemoGrid accepts only a playing state, so it has to
 * run after startScreenState has filled one in.
 */
#include "app/start_screen.h"

#include <algorithm>
#include <cstdio>

#include "core/catalog.h"
#include "core/photo_grid.h"

namespace app {

namespace {

struct NamedScreen {
    const char* name;
    int kind;
};

const NamedScreen kStartScreens[] = {
    {"menu", ui::Menu},         {"levels", ui::LevelSelect}, {"playing", ui::Playing},
    {"gallery", ui::Gallery},   {"settings", ui::Settings},  {"about", ui::About},
    {"licenses", ui::Licenses}, {"photos", ui::PhotoPicker},
};

}  // namespace

bool startScreenState(const std::string& name, int difficulty, ui::GameState& out) {
    for (const NamedScreen& s : kStartScreens) {
        if (name != s.name) continue;
        out = ui::GameState{s.kind};
        if (s.kind == ui::Playing) {
            const auto& table = core::difficulties();
            const int last = static_cast<int>(table.size()) - 1;
            // Out-of-range difficulties go to the nearest entry, -1 to the first; the table must
            // not be empty.
            const core::DifficultyDef& d = table[std::clamp(difficulty, 0, last)];
            out = ui::GameState{ui::Playing, "level1", d.rows, d.cols};
        }
        return true;
    }
    return false;
}

bool applyDemoGrid(const char* text, ui::GameState& state) {
    if (text == nullptr || state.kind != ui::Playing) return false;
    int rows = 0, cols = 0;
    char rest = 0;
    // The trailing %c catches leftovers: "20x30" converts two items and passes, "20x30a" converts
    // three and is refused.
    if (std::sscanf(text, "%dx%d%c", &rows, &cols, &rest) != 2) return false;
    if (!core::isPhotoGrid(rows, cols)) return false;
    state.rows = rows;
    state.cols = cols;
    return true;
}

}  // namespace app
