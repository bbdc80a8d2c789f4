/*
 * Runs one game from layout to solve. layOut must come before start, since start places pieces on
 * the laid-out table; after that, moves pass through play, which refreshes the hit-test index and
 * sets dirty. The autosave functions read dirty and write a snapshot through the keeper, until
 * noteSolve records the result, clears the saved game and starts the wait for the hand-over. Times
 * are in seconds, while the puzzle's elapsed time is in milliseconds.
 */
#include "ui/screens/playing_game.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/clock.h"
#include "core/demo_group.h"
#include "store/saved_puzzle.h"

namespace ui::playing {

namespace {

constexpr double kAutosaveDelay = 0.4;
constexpr double kHandOverDelay = 2.5;

store::BoardPlace placeOf(const TableFrame& frame) {
    return {frame.boardX, frame.boardY, frame.unit};
}

}  // namespace

PlayingGame::PlayingGame(const std::string& levelIdIn, int rows, int cols, GameKeeper& keeper,
                         double aspect)
    : puzzle(levelIdIn, rows, cols, aspect), levelId(levelIdIn), keeper_(keeper) {}

void PlayingGame::layOut(const TableFrame& next, core::BoardLayout mode) {
    // The same window in the same mode: every frame but a resize, with nothing to rearrange.
    if (frame.laidOut() && mode == puzzle.layoutMode && next.viewW == frame.viewW &&
        next.viewH == frame.viewH && next.boardX == frame.boardX && next.boardY == frame.boardY &&
        next.unit == frame.unit) {
        return;
    }
    const bool first = !frame.laidOut();
    // Compares the old frame with the new one, so it has to run before frame is overwritten.
    const bool turned = !first && core::isPortrait(frame.viewW, frame.viewH) !=
                                      core::isPortrait(next.viewW, next.viewH);
    frame = next;
    if (first) {
        puzzle.setOut(frame.table, mode);
    } else {
        puzzle.rearrange(frame.table, mode, turned);
    }
    reindex();
}

void PlayingGame::start(double time, bool landscape, const store::Settings& s,
                        const store::SavedPuzzle& saved, long percent, int group) {
    if (percent >= 1) {
        // Integer division rounds down: 50 percent of a 5 x 5 puzzle is 1250 / 100, so 12 pieces.
        const long n = percent * puzzle.rows * puzzle.cols / 100;
        for (long i = 0; i < n && i < static_cast<long>(puzzle.pieces.size()); ++i) {
            core::Piece& piece = puzzle.pieces[i];
            // The piece is turned upright before it is dropped on its target.
            piece.rotation = 0;
            double tx = 0, ty = 0;
            puzzle.targetOf(piece, tx, ty);
            core::apply(puzzle, history, core::Move::drop(static_cast<int>(i), tx, ty), frame.table,
                        s.rotationMode);
        }
    }
    if (store::restoreInto(puzzle, saved, placeOf(frame), frame.table, landscape)) {
        // The pieces were restored under the saved rotation mode, so they are adapted only when
        // the setting has changed since.
        if (saved.rotationMode != s.rotationMode) puzzle.applyRotationMode(s.rotationMode);
    } else {
        puzzle.applyRotationMode(s.rotationMode);
        core::joinDemoGroup(puzzle, history, frame.table, s.rotationMode, group);
    }
    // The moves applied above are setup, and clearing them keeps undo from reaching behind the
    // start.
    history.clear();
    if (s.boardLayout == store::BoardLayout::ScrollTray) {
        puzzle.fillTray();
    } else {
        // A game saved with the scrolling trays keeps pieces in them; without trays on screen
        // those pieces would be out of reach, so they join the others on the table.
        puzzle.clearTray();
    }
    reindex();
    lastTime = time;
}

void PlayingGame::advanceClock(double time) {
    // With 0.5 ms carried, a frame of 16.7 ms makes 17.2: 17 go to the clock and 0.2 is carried
    // on.
    const double ms = (time - lastTime) * 1000 + clockCarryMs;
    const double whole = std::trunc(ms);
    puzzle.elapsedMs = core::addToClock(puzzle.elapsedMs, whole);
    clockCarryMs = ms - whole;
    lastTime = time;
}

void PlayingGame::tickClock(double activeTime, bool playing) {
    if (playing && !paused) {
        advanceClock(activeTime);
    } else {
        // Moving lastTime along while play stands still keeps the pause from being added in one
        // jump on resuming.
        holdClock(activeTime);
    }
}

core::MoveResult PlayingGame::play(const core::Move& move, const store::Settings& s) {
    puzzle.joining = s.joinPieces;
    const core::MoveResult result = core::apply(puzzle, history, move, frame.table, s.rotationMode);
    // A move that changed nothing leaves the index and the dirty flag alone, so it triggers no
    // save.
    if (!result.changed) return result;
    reindex();
    dirty = true;
    if (move.kind == core::MoveKind::Restart) keeper_.clear(levelId, puzzle.rows, puzzle.cols);
    return result;
}

std::vector<core::Piece*> PlayingGame::trayPieces(int side) {
    std::vector<core::Piece*> shown = puzzle.trayPieces(side);
    // Filters the returned list only; the pieces set aside stay in the puzzle's tray.
    shown.erase(std::remove_if(shown.begin(), shown.end(),
                               [this](const core::Piece* piece) { return setAside(*piece); }),
                shown.end());
    return shown;
}

bool PlayingGame::solved() const {
    return puzzle.solved();
}

bool PlayingGame::saveIfChanged(bool landscape, store::RotationMode mode) {
    if (!dirty || solved()) return false;
    savedLandscape = landscape;
    store::SavedPuzzle p = store::snapshotOf(puzzle, placeOf(frame), landscape);
    p.rotationMode = mode;
    keeper_.save(p);
    dirty = false;
    return true;
}

void PlayingGame::autosave(double time, bool landscape, store::RotationMode mode) {
    // The save time advances only when something was written, so a change made after a long idle
    // spell is saved at once.
    if (time - lastSaveTime > kAutosaveDelay && saveIfChanged(landscape, mode)) {
        lastSaveTime = time;
    }
}

double PlayingGame::nextAutosave() const {
    // The extra 0.01 s is needed because autosave tests for strictly more than the delay; waking
    // exactly on it could save nothing.
    return dirty && !solved() ? lastSaveTime + kAutosaveDelay + 0.01
                              : std::numeric_limits<double>::infinity();
}

void PlayingGame::confirm(const store::Settings& s) {
    // Without this return, None would fall through to the restart below.
    if (dialog == Dialog::None) return;
    play(core::Move::of(dialog == Dialog::Reshuffle ? core::MoveKind::Reshuffle
                                                    : core::MoveKind::Restart),
         s);
    dialog = Dialog::None;
}

bool PlayingGame::noteSolve(double time) {
    // solvedAt stays negative until the first solve, which limits the recording to one call; time
    // must therefore not be negative.
    if (solvedAt >= 0 || !solved()) return false;
    solvedAt = time;
    keeper_.recordSolve(levelId, puzzle.rows, puzzle.cols, puzzle.elapsedMs);
    keeper_.clear(levelId, puzzle.rows, puzzle.cols);
    // The saved game was just cleared, so no change may remain pending.
    dirty = false;
    return true;
}

bool PlayingGame::handOverDue(double time) const {
    return solvedAt >= 0 && time - solvedAt > kHandOverDelay;
}

}  // namespace ui::playing
