// Writes the settings of a benchmark scene into the data directory the store finds
// (XDG_DATA_HOME): the 10 x 11 grid and the given board layout.
//   bench_scene_settings LAYOUT   (0 scatter, 1 tray, 2 scrolling trays)
#include <cstdio>
#include <cstdlib>

#include "store/settings.h"

int main(int argc, char** argv) {
    const int layout = argc > 1 ? std::atoi(argv[1]) : -1;
    if (layout < 0 || layout > 2) {
        std::fprintf(stderr, "Aufruf: %s 0|1|2\n", argv[0]);
        return 2;
    }
    store::init();
    store::Settings& s = store::settings();
    s.difficulty = 5;
    s.boardLayout = static_cast<store::BoardLayout>(layout);
    store::saveSettings();
    return 0;
}
