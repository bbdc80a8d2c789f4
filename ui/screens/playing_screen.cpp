// The playing screen's frame cycle: layout, clock, drawing order, dialogs, solve detection,
// hand-over to the solved screen and autosave.
#include <algorithm>
#include <cstdlib>

#include "audio/audio.h"
#include "i18n/i18n.h"
#include "store/saves.h"
#include "ui/claim.h"
#include "ui/focus.h"
#include "ui/game.h"
#include "ui/imagery.h"
#include "ui/pictures.h"
#include "ui/screens/playing_screen_impl.h"
#include "ui/screens/screens.h"
#include "ui/widgets.h"

namespace ui {

namespace playing {

namespace {

// The share of pieces, in percent, that VOSTREL_DEMO asks to be placed; 0 when unset.
long demoPercent() {
    const char* value = std::getenv("VOSTREL_DEMO");
    if (value == nullptr) return 0;
    const long percent = std::strtol(value, nullptr, 10);
    return percent > 99 ? 100 : percent;
}

// How many pieces VOSTREL_DEMO_GROUP asks to be joined into one group; 0 when unset.
int demoGroup() {
    const char* value = std::getenv("VOSTREL_DEMO_GROUP");
    if (value == nullptr) return 0;
    const long count = std::strtol(value, nullptr, 10);
    return static_cast<int>(std::clamp(count, 0L, 100000L));
}

// The aspect of the picture the puzzle is cut from; 0 when there is none.
double aspectOfPicture(const std::string& levelId) {
    PictureRef picture;
    return pictureById(levelId, &picture) ? pictureAspect(picture) : 0;
}

}  // namespace

void StoreKeeper::save(const store::SavedPuzzle& saved) {
    store::savePuzzle(saved);
}

void StoreKeeper::clear(const std::string& levelId, int rows, int cols) {
    store::removePuzzle(levelId, rows, cols);
}

void StoreKeeper::recordSolve(const std::string& levelId, int rows, int cols, int64_t elapsedMs) {
    store::recordSolve(levelId, rows, cols, elapsedMs);
}

double headerHeight(const store::Settings& s) {
    return s.showSecondRow ? 96 : 56;
}

PlayingScreen::PlayingScreen(const std::string& levelId, int rows, int cols)
    : game(levelId, rows, cols, keeper, aspectOfPicture(levelId)) {}

PlayingScreen::~PlayingScreen() {
    game.saveIfChanged(game.savedLandscape, store::settings().rotationMode);
}

bool PlayingScreen::leave(const Ctx& ctx, const store::Settings& s) {
    game.saveIfChanged(!core::isPortrait(ctx.width, ctx.height), s.rotationMode);
    Game::instance().resetTo(GameState{Menu});
    return true;
}

bool PlayingScreen::makeRoomForDialog() {
    if (game.dialog != Dialog::None) return false;
    const bool landscape = lastPortrait >= 0 ? lastPortrait == 0 : game.savedLandscape;
    game.saveIfChanged(landscape, store::settings().rotationMode);
    // The clock stands still beneath the dialog, as beneath the screen's own.
    if (!game.solved()) game.paused = true;
    return true;
}

void PlayingScreen::runDialog(Ctx& ctx, const store::Settings& s) {
    const bool shuffle = game.dialog == Dialog::Reshuffle;
    const int result = confirmDialog(
        ctx, i18n::tr(shuffle ? "playing.confirmShuffleTitle" : "playing.confirmRestartTitle"),
        i18n::tr(shuffle ? "playing.confirmShuffleMessage" : "playing.confirmRestartMessage"),
        i18n::tr("common.ok"), i18n::tr("common.cancel"));
    if (result == -1) {
        game.dialog = Dialog::None;
    } else if (result == 1) {
        game.confirm(s);
    }
}

void PlayingScreen::update(Ctx& ctx) {
    // An imported photo taken off the list since, or a level of another build.
    if (!pictureById(game.levelId, nullptr)) {
        store::removePuzzle(game.levelId, game.puzzle.rows, game.puzzle.cols);
        Game::instance().resetTo(GameState{Menu});
        return;
    }
    core::Puzzle& puzzle = game.puzzle;
    store::Settings& s = store::settings();
    frameTime = ctx.time;
    const double headerH = headerHeight(s);
    game.layOut(frameFor(puzzle, ctx.width, ctx.height, headerH, s.boardLayout, kTrayThickness),
                s.boardLayout);

    const bool landscape = !core::isPortrait(ctx.width, ctx.height);
    const int portrait = landscape ? 0 : 1;
    if (lastPortrait >= 0 && lastPortrait != portrait) {
        tray[0].collapsed = false;
        tray[1].collapsed = false;
    }
    lastPortrait = portrait;

    if (!initialised) {
        initialised = true;
        const store::SavedPuzzle& saved =
            store::savedPuzzle(game.levelId, puzzle.rows, puzzle.cols);
        game.start(ctx.activeTime, landscape, s, saved, demoPercent(), demoGroup());
        // Pieces spread beyond the window show from the start.
        if (!puzzle.room.empty()) zoomToFit(ctx, s);
    }

    // While confirming or after the solve the clock stands still and the table ignores input;
    // while paused the input only resumes, and the frame that resumes is the veil's alone.
    const PieceCut cut = cutOf(puzzle, game.frame.unit);
    cutPieces(ctx, cut, tableImage(cut), s);
    const bool interactive =
        !game.solved() && game.dialog == Dialog::None && !photoGone && piecesReady();
    if (!interactive) game.paused = false;
    game.tickClock(ctx.activeTime, interactive);
    // The header shows whole seconds.
    if (interactive && !game.paused) {
        ctx.changesAt(ctx.time + (1000 - game.puzzle.elapsedMs % 1000) / 1000.0);
    }
    const bool waiting = game.paused;
    if (waiting) resumeOnInput(ctx);
    layTrays(ctx, s);
    if (interactive && !waiting) {
        if (handleInput(ctx, s)) return;
    }

    const std::vector<TrayPaint> trays = trayPaints(ctx, s);
    drawBoard(ctx, s, trays);
    drawCutProgress(ctx, s);
    if (s.boardLayout == store::BoardLayout::ScrollTray) drawTrayControls(ctx, s);
    drawCursor(ctx);
    drawPauseVeil(ctx, s);
    if (drawPhotoGone(ctx, s)) return;
    {
        // The dialog is modal: the header beneath it shows no hover and takes no click, and
        // while paused it waits like the table.
        InputShield shield(ctx, game.dialog != Dialog::None || waiting);
        // Space, Tab and the arrows are the table's: only its dialogs take the focus.
        FocusHold tableKeys(true);
        if (drawHeader(ctx, s)) return;
        aidTooltips(ctx);
    }
    // The veil hides the board, and with it the hint that points at it.
    if (!game.paused && !photoGone) drawRotationHint(ctx, s);
    now = ctx.time;
    if (!game.paused) drawJoinGlow(ctx, s);
    drawSolveAnimation(ctx, s);
    if (game.dialog != Dialog::None) runDialog(ctx, s);

    // Judged after this frame's input, so the frame that places the last piece records it.
    if (game.noteSolve(ctx.time)) audio::play(audio::Sfx::Success);
    if (game.handOverDue(ctx.time)) {
        Game::instance().replace(
            GameState{Solved, game.levelId, puzzle.rows, puzzle.cols, puzzle.elapsedMs});
        return;
    }
    game.autosave(ctx.time, landscape, s.rotationMode);
    ctx.changesAt(game.nextAutosave());
}

}  // namespace playing

std::unique_ptr<Screen> makePlayingScreen(const std::string& levelId, int rows, int cols) {
    return std::make_unique<playing::PlayingScreen>(levelId, rows, cols);
}

}  // namespace ui
