/*
 * Copies a puzzle into a save record and lays a record back over a puzzle that already has its
 * pieces. Pieces are matched by id, and both directions hold a placed piece to one form: rotation
 * 0 and out of the tray. Positions are stored as they stand along with the board's corner, so that
 * restore can shift them to where the board lies now.
 */
#include <cmath>

#include "core/puzzle.h"

namespace core {

namespace {

constexpr double kMaxStoredDegrees = 3600;

}  // namespace

// Rounds to the nearest quarter turn before normalizeRotation: 134 gives floor(1.99) = 1, so 90,
// while 135 gives 2, so 180.
int savedRotation(double degrees) {
    // Written as a negated test so that NaN fails it too; the limit also keeps the cast to int
    // within range.
    if (!(std::fabs(degrees) <= kMaxStoredDegrees)) return 0;
    return normalizeRotation(90 * static_cast<int>(std::floor(degrees / 90 + 0.5)));
}

store::SavedPuzzle Puzzle::snapshot(bool landscape) const {
    store::SavedPuzzle saved;
    saved.valid = true;
    saved.imageId = levelId;
    saved.rows = rows;
    saved.cols = cols;
    saved.boardW = boardW;
    saved.boardH = boardH;
    saved.boardX = boardX;
    saved.boardY = boardY;
    saved.landscape = landscape;
    saved.elapsedMs = elapsedMs;
    saved.savedAt = 0;
    saved.rotationMode = store::RotationMode::Off;
    saved.pieces.reserve(pieces.size());
    for (const Piece& piece : pieces) {
        store::SavedPiece out;
        out.id = piece.id;
        out.x = piece.x;
        out.y = piece.y;
        out.placed = piece.placed;
        out.rotation = piece.placed ? 0 : piece.rotation;
        out.inTray = piece.placed ? false : piece.inTray;
        saved.pieces.push_back(std::move(out));
    }
    return saved;
}

bool Puzzle::restore(const store::SavedPuzzle& saved, bool landscape) {
    // Tested before anything is written, so a refused save leaves the puzzle as it was.
    if (!saved.valid || saved.imageId != levelId || saved.rows != rows || saved.cols != cols) {
        return false;
    }
    const bool reusable = std::abs(saved.boardW - boardW) < 0.5 &&
                          std::abs(saved.boardH - boardH) < 0.5 && saved.landscape == landscape;
    elapsedMs = saved.elapsedMs;
    for (const store::SavedPiece& in : saved.pieces) {
        Piece* piece = nullptr;
        for (Piece& candidate : pieces) {
            if (candidate.id == in.id) {
                piece = &candidate;
                break;
            }
        }
        // Ids the puzzle lacks are skipped; pieces the save does not name keep their present
        // state.
        if (piece == nullptr) continue;
        piece->placed = in.placed;
        if (in.placed) {
            piece->inTray = false;
            piece->rotation = 0;
            targetOf(*piece, piece->x, piece->y);
            continue;
        }
        piece->inTray = in.inTray;
        piece->rotation = savedRotation(in.rotation);
        // On a board of another size or orientation a loose piece takes over tray and rotation but
        // keeps its present position.
        if (reusable) {
            piece->x = clampInto(boardX - saved.boardX + in.x, minX, maxX);
            piece->y = clampInto(boardY - saved.boardY + in.y, minY, maxY);
        }
    }
    return true;
}

}  // namespace core
