#include "app/gamepad_start.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cstdio>

#include "paths/paths.h"
#include "platform/outside_text.h"

namespace app {

namespace {

bool isFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::vector<std::string> controllerDatabases() {
    return {"/usr/share/sdl2/gamecontrollerdb.txt", "/usr/local/share/sdl2/gamecontrollerdb.txt",
            paths::dataDir() + "/gamecontrollerdb.txt"};
}

void startGamepads() {
    // SDL would read the pads in every pump of its events, and so wake a waiting loop every
    // millisecond while one is plugged in; the loop reads them itself (Gamepad::poll).
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "[pad] Gamepads nicht verfügbar (%s) — es geht ohne weiter\n",
                     SDL_GetError());
        return;
    }
    for (const std::string& path : controllerDatabases()) {
        if (!isFile(path)) continue;
        const int added = SDL_GameControllerAddMappingsFromFile(path.c_str());
        if (added < 0) {
            std::fprintf(stderr, "[pad] %s — nicht gelesen (%s)\n",
                         platform::consoleText(path).c_str(), SDL_GetError());
        } else {
            std::fprintf(stderr, "[pad] %d Zuordnungen aus %s\n", added,
                         platform::consoleText(path).c_str());
        }
    }
}

}  // namespace app
