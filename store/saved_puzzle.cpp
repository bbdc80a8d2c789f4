/*
 * Converts a puzzle in play to its stored form and back. The puzzle keeps its pieces in table
 * units measured from the board's corner, while the store keeps window pixels, so snapshotOf
 * scales by the unit and adds the corner and restoreInto undoes this with the saved board.
 * Restoring expects a puzzle already laid out, since pieces that get no stored place keep the one
 * they have. Groups and room are settled only once all the pieces are back.
 */
#include "store/saved_puzzle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/groups.h"
#include "platform/outside_text.h"

namespace store {

namespace {

// However a stored game was written, its pieces come back no further from the view's table
// than this many times its size: far enough for any spread, near enough to be found.
constexpr double kFarthestTables = 2;

// The margin is added on both sides: a table 10 wide at 0 gives -20 to 30. The floor of 1 leaves a
// margin of 2 even around an empty table.
core::Area farthest(const core::Area& bounds) {
    const double mx = kFarthestTables * std::max(bounds.w, 1.0);
    const double my = kFarthestTables * std::max(bounds.h, 1.0);
    return {bounds.x - mx, bounds.y - my, bounds.w + 2 * mx, bounds.h + 2 * my};
}

}  // namespace

SavedPuzzle snapshotOf(const core::Puzzle& puzzle, const BoardPlace& board, bool landscape) {
    SavedPuzzle saved;
    saved.valid = true;
    saved.imageId = puzzle.levelId;
    saved.rows = puzzle.rows;
    saved.cols = puzzle.cols;
    saved.boardW = puzzle.boardW() * board.unit;
    saved.boardH = puzzle.boardH() * board.unit;
    saved.boardX = board.x;
    saved.boardY = board.y;
    saved.landscape = landscape;
    saved.elapsedMs = puzzle.elapsedMs;
    // Left at 0 here; savePuzzle stamps the time when it stores the game.
    saved.savedAt = 0;
    saved.rotationMode = RotationMode::Off;
    saved.edgesOnly = puzzle.edgesOnly;
    saved.pieces.reserve(puzzle.pieces.size());
    for (const core::Piece& piece : puzzle.pieces) {
        SavedPiece out;
        out.id = piece.id;
        out.x = board.x + piece.x * board.unit;
        out.y = board.y + piece.y * board.unit;
        out.placed = piece.placed;
        // A placed piece is stored upright and out of the tray, the same state restoreInto gives
        // it.
        out.rotation = piece.placed ? 0 : piece.rotation;
        out.inTray = piece.placed ? false : piece.inTray;
        out.group = piece.group;
        saved.pieces.push_back(std::move(out));
    }
    return saved;
}

bool restoreInto(core::Puzzle& puzzle, const SavedPuzzle& saved, const BoardPlace& board,
                 const core::Table& table, bool landscape) {
    // Tested before the first change, so a refused save leaves the puzzle untouched.
    if (!saved.valid || saved.imageId != puzzle.levelId || saved.rows != puzzle.rows ||
        saved.cols != puzzle.cols) {
        return false;
    }
    // The unit the game was saved with: its board's width over the columns.
    const double savedUnit = saved.boardW / puzzle.cols;
    // A board width of 0, which the store writes for one that was not finite, fails the 1e-6 test.
    // The loose pieces then keep their laid-out places but still get their tray, rotation and
    // group.
    const bool mapped = saved.landscape == landscape && std::isfinite(savedUnit) &&
                        savedUnit > 1e-6 && board.unit > 0;
    const core::Area limit = farthest(table.bounds);
    puzzle.elapsedMs = saved.elapsedMs;
    puzzle.edgesOnly = saved.edgesOnly;
    for (const SavedPiece& in : saved.pieces) {
        core::Piece* piece = nullptr;
        for (core::Piece& candidate : puzzle.pieces) {
            if (candidate.id == in.id) {
                piece = &candidate;
                break;
            }
        }
        // A stored id the puzzle lacks is skipped, and a piece the save lacks stays as it was laid
        // out.
        if (piece == nullptr) continue;
        piece->placed = in.placed;
        piece->group = in.group;
        if (in.placed) {
            piece->inTray = false;
            piece->rotation = 0;
            // The place comes from the puzzle and not from the stored pixels, so a placed piece
            // sits exactly on its target without rounding or clamping.
            puzzle.targetOf(*piece, piece->x, piece->y);
            continue;
        }
        piece->inTray = in.inTray;
        piece->rotation = core::savedRotation(in.rotation);
        if (mapped) {
            // With the saved corner at 100 and a unit of 50, a piece at pixel 250 comes back at 3
            // table units. The present board's corner and unit play no part, as they apply only
            // when table units become pixels again.
            piece->x = core::clampInto((in.x - saved.boardX) / savedUnit, limit.x, limit.right());
            piece->y = core::clampInto((in.y - saved.boardY) / savedUnit, limit.y, limit.bottom());
        }
    }
    // Has to follow the loop: a group can be judged only when its pieces all have their restored
    // places and rotations.
    for (int group : core::dropMisfitGroups(puzzle)) {
        std::fprintf(stderr,
                     "[storage] Gruppe %d des Spiels %s aufgelöst: ihre Teile passen nicht "
                     "zueinander\n",
                     group, platform::consoleText(puzzle.levelId).c_str());
    }
    puzzle.claimRoom(table);
    return true;
}

}  // namespace store
