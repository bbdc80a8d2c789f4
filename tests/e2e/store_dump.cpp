// Prints what the game stored in the data directory, read the way the game reads it:
// the settings, the most recent game in progress, every game in progress and the solve
// records, one "key value" per line.
// The end-to-end tests run it with the game's XDG_DATA_HOME.
#include <cstdio>
#include <string>

#include "store/interface_size.h"
#include "store/own_photos.h"
#include "store/saves.h"
#include "store/settings.h"

namespace {

void color(const char* name, const store::OptColor& c) {
    if (c.has) {
        std::printf("%s #%06x\n", name, static_cast<unsigned>(c.rgb & 0xFFFFFF));
    } else {
        std::printf("%s none\n", name);
    }
}

void settings() {
    const store::Settings& s = store::settings();
    std::printf("language %s\n", s.language.empty() ? "-" : s.language.c_str());
    std::printf("soundOn %d\n", s.soundOn ? 1 : 0);
    std::printf("difficulty %d\n", s.difficulty);
    std::printf("musicVolume %.4f\n", s.musicVolume);
    std::printf("sfxVolume %.4f\n", s.sfxVolume);
    std::printf("boardLayout %d\n", static_cast<int>(s.boardLayout));
    std::printf("boardZoomMode %d\n", static_cast<int>(s.boardZoomMode));
    std::printf("rotationMode %d\n", static_cast<int>(s.rotationMode));
    std::printf("showSecondRow %d\n", s.showSecondRow ? 1 : 0);
    color("bgColor", s.bgColor);
    color("boardColor", s.boardColor);
    color("trayBgColor", s.trayBgColor);
    color("trayBorderColor", s.trayBorderColor);
    color("gridColor", s.gridColor);
    std::printf("hideConnectedBorder %d\n", s.hideConnectedBorder ? 1 : 0);
    std::printf("ghostImage %d\n", s.ghostImage ? 1 : 0);
    std::printf("interfaceSize %s\n", store::interfaceSizeText(s.interfaceSize));
    std::printf("windowW %d\nwindowH %d\n", s.windowW, s.windowH);
    std::printf("windowX %d\nwindowY %d\n", s.windowX, s.windowY);
    std::printf("maximized %d\nfullscreen %d\n", s.maximized ? 1 : 0, s.fullscreen ? 1 : 0);
}

void current() {
    const store::SavedPuzzle& p = store::currentPuzzle();
    std::printf("current.valid %d\n", p.valid ? 1 : 0);
    if (!p.valid) return;
    std::printf("current.imageId %s\n", p.imageId.c_str());
    std::printf("current.rows %d\ncurrent.cols %d\n", p.rows, p.cols);
    std::printf("current.elapsedMs %lld\n", static_cast<long long>(p.elapsedMs));
    std::printf("current.savedAt %lld\n", static_cast<long long>(p.savedAt));
    std::printf("current.rotationMode %d\n", static_cast<int>(p.rotationMode));
    std::printf("current.edgesOnly %d\n", p.edgesOnly ? 1 : 0);
    std::printf("current.board %.3f %.3f %.3f %.3f\n", p.boardX, p.boardY, p.boardW, p.boardH);
    for (const store::SavedPiece& piece : p.pieces) {
        std::printf("piece %s %.3f %.3f %d %d %d %d\n", piece.id.c_str(), piece.x, piece.y,
                    piece.placed ? 1 : 0, piece.rotation, piece.inTray ? 1 : 0, piece.group);
    }
}

// Every game in progress, most recent first: "game LEVEL@ROWSxCOLS elapsedMs savedAt" and
// its pieces as "gamepiece LEVEL@ROWSxCOLS id x y placed rotation inTray".
void games() {
    for (const store::SavedPuzzle& p : store::savedPuzzles()) {
        const std::string key =
            p.imageId + "@" + std::to_string(p.rows) + "x" + std::to_string(p.cols);
        std::printf("game %s %lld %lld\n", key.c_str(), static_cast<long long>(p.elapsedMs),
                    static_cast<long long>(p.savedAt));
        for (const store::SavedPiece& piece : p.pieces) {
            std::printf("gamepiece %s %s %.3f %.3f %d %d %d\n", key.c_str(), piece.id.c_str(),
                        piece.x, piece.y, piece.placed ? 1 : 0, piece.rotation,
                        piece.inTray ? 1 : 0);
        }
    }
}

void solves() {
    for (const store::SolveEntry& e : store::solves()) {
        std::printf("solve %s %s %d %d %lld %lld\n", e.id.empty() ? "-" : e.id.c_str(),
                    e.imageId.c_str(), e.rows, e.cols, static_cast<long long>(e.elapsedMs),
                    static_cast<long long>(e.solvedAt));
    }
}

// The imported photos, most recent first: "ownphoto ID WIDTH HEIGHT NAME".
void ownPhotos() {
    for (const store::OwnPhoto& photo : store::ownPhotos()) {
        std::printf("ownphoto %s %d %d %s\n", photo.id.c_str(), photo.width, photo.height,
                    photo.name.c_str());
    }
}

}  // namespace

int main() {
    store::init();
    settings();
    current();
    games();
    solves();
    ownPhotos();
    return 0;
}
