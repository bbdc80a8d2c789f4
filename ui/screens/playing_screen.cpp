// The playing screen's frame cycle: layout, clock, drawing order, dialogs, solve detection,
// hand-over to the solved screen and autosave.
#include <cmath>
#include <cstdlib>

#include "audio/audio.h"
#include "i18n/i18n.h"
#include "store/saves.h"
#include "ui/game.h"
#include "ui/screens/input_shield.h"
#include "ui/screens/playing_screen_impl.h"
#include "ui/screens/screens.h"
#include "ui/widgets.h"

namespace ui {

namespace playing {

namespace {

constexpr double kAutosaveDelay = 0.4;
constexpr double kHandOverDelay = 2.5;
constexpr int kReshuffleSalt = 7;

// The share of pieces, in percent, that VOSTREL_DEMO asks to be placed; 0 when unset.
long demoPercent() {
    const char* value = std::getenv("VOSTREL_DEMO");
    if (value == nullptr) return 0;
    const long percent = std::strtol(value, nullptr, 10);
    return percent > 99 ? 100 : percent;
}

}  // namespace

double headerHeight(const store::Settings& s) {
    return s.showSecondRow ? 96 : 56;
}

PlayingScreen::PlayingScreen(const std::string& levelIdIn, int rows, int cols)
    : puzzle(levelIdIn, rows, cols), levelId(levelIdIn) {}

PlayingScreen::~PlayingScreen() {
    if (!dirty || solved()) return;
    store::SavedPuzzle p = puzzle.snapshot(savedLandscape);
    p.rotationMode = store::settings().rotationMode;
    store::savePuzzle(p);
}

bool PlayingScreen::solved() const {
    const int total = puzzle.rows * puzzle.cols;
    return total > 0 && puzzle.placedCount() == total;
}

void PlayingScreen::save(const Ctx& ctx, const store::Settings& s) {
    const bool landscape = !core::isPortrait(ctx.width, ctx.height);
    savedLandscape = landscape;
    store::SavedPuzzle p = puzzle.snapshot(landscape);
    p.rotationMode = s.rotationMode;
    store::savePuzzle(p);
    dirty = false;
}

void PlayingScreen::firstFrame(const Ctx& ctx, store::Settings& s) {
    initialised = true;
    const long percent = demoPercent();
    if (percent >= 1) {
        const long n = percent * puzzle.rows * puzzle.cols / 100;
        for (long i = 0; i < n && i < static_cast<long>(puzzle.pieces.size()); ++i) {
            core::Piece& piece = puzzle.pieces[i];
            piece.rotation = 0;
            piece.inTray = false;
            puzzle.targetOf(piece, piece.x, piece.y);
            puzzle.drop(piece, s.boardLayout);
        }
    }
    const store::SavedPuzzle& saved = store::currentPuzzle();
    if (puzzle.restore(saved, !core::isPortrait(ctx.width, ctx.height))) {
        if (saved.rotationMode != s.rotationMode) puzzle.applyRotationMode(s.rotationMode);
    } else {
        puzzle.applyRotationMode(s.rotationMode);
    }
    if (s.boardLayout == store::BoardLayout::ScrollTray) {
        puzzle.fillTray();
    } else {
        // A game saved with the scrolling trays keeps pieces in them; without trays on screen
        // those pieces would be out of reach, so they join the others on the table.
        puzzle.clearTray();
    }
    lastTime = ctx.time;
}

void PlayingScreen::advanceClock(double time) {
    const double ms = (time - lastTime) * 1000 + clockCarryMs;
    const double whole = std::trunc(ms);
    puzzle.elapsedMs += static_cast<int64_t>(whole);
    clockCarryMs = ms - whole;
    lastTime = time;
}

void PlayingScreen::runDialog(Ctx& ctx, const store::Settings& s) {
    const bool shuffle = dialog == 1;
    const int result = confirmDialog(
        ctx, i18n::tr(shuffle ? "playing.confirmShuffleTitle" : "playing.confirmRestartTitle"),
        i18n::tr(shuffle ? "playing.confirmShuffleMessage" : "playing.confirmRestartMessage"),
        i18n::tr("common.ok"), i18n::tr("common.cancel"));
    if (result == -1) {
        dialog = 0;
    } else if (result == 1) {
        if (shuffle) {
            puzzle.scatter(kReshuffleSalt);
            puzzle.applyRotationMode(s.rotationMode);
            if (s.boardLayout == store::BoardLayout::ScrollTray) puzzle.fillTray();
        } else {
            puzzle.restart();
            puzzle.applyRotationMode(s.rotationMode);
            store::clearPuzzle();
        }
        dirty = true;
        dialog = 0;
    }
}

void PlayingScreen::update(Ctx& ctx) {
    const core::Level* level = core::levelById(levelId);
    if (level == nullptr) {
        store::clearPuzzle();
        Game::instance().resetTo(GameState{Menu});
        return;
    }
    store::Settings& s = store::settings();
    const double headerH = headerHeight(s);
    puzzle.layout(ctx.width, ctx.height, headerH, s.boardLayout, kTrayThickness);

    const int portrait = core::isPortrait(ctx.width, ctx.height) ? 1 : 0;
    if (lastPortrait >= 0 && lastPortrait != portrait) {
        tray[0].collapsed = false;
        tray[1].collapsed = false;
    }
    lastPortrait = portrait;

    if (!initialised) firstFrame(ctx, s);

    // While confirming or after the solve the clock stands still and the table ignores input.
    const bool interactive = !solved() && dialog == 0;
    if (interactive) {
        advanceClock(ctx.time);
        if (handleInput(ctx, s)) return;
    } else {
        lastTime = ctx.time;
    }

    std::vector<TrayPaint> trays;
    if (s.boardLayout == store::BoardLayout::ScrollTray) {
        trays = updateTrays(ctx, s, interactive);
    } else {
        tray[0].rect = tray[1].rect = Rect{};
    }
    drawBoard(ctx, s, trays);
    if (s.boardLayout == store::BoardLayout::ScrollTray) drawTrayControls(ctx, s);
    {
        // The dialog is modal: the header beneath it shows no hover and takes no click.
        InputShield shield(ctx, dialog != 0);
        if (drawHeader(ctx, s)) return;
    }
    drawRotationHint(ctx, s);
    now = ctx.time;
    drawSolveAnimation(ctx, s);
    if (dialog != 0) runDialog(ctx, s);

    // Judged after this frame's input, so the frame that places the last piece records it.
    const bool solvedNow = solved();
    if (solvedNow && solvedAt < 0) {
        solvedAt = ctx.time;
        audio::play(audio::Sfx::Success);
        store::recordSolve(levelId, puzzle.rows, puzzle.cols, puzzle.elapsedMs);
        store::clearPuzzle();
        dirty = false;
    }
    if (solvedAt >= 0 && ctx.time - solvedAt > kHandOverDelay) {
        Game::instance().replace(
            GameState{Solved, levelId, puzzle.rows, puzzle.cols, puzzle.elapsedMs});
        return;
    }
    if (dirty && ctx.time - lastSaveTime > kAutosaveDelay && !solvedNow) {
        save(ctx, s);
        lastSaveTime = ctx.time;
    }
}

}  // namespace playing

std::unique_ptr<Screen> makePlayingScreen(const std::string& levelId, int rows, int cols) {
    return std::make_unique<playing::PlayingScreen>(levelId, rows, cols);
}

}  // namespace ui
