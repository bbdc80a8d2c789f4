#include "store/saved_puzzle.h"

#include <cmath>

namespace store {

SavedPuzzle snapshotOf(const core::Puzzle& puzzle, bool landscape) {
    SavedPuzzle saved;
    saved.valid = true;
    saved.imageId = puzzle.levelId;
    saved.rows = puzzle.rows;
    saved.cols = puzzle.cols;
    saved.boardW = puzzle.boardW;
    saved.boardH = puzzle.boardH;
    saved.boardX = puzzle.boardX;
    saved.boardY = puzzle.boardY;
    saved.landscape = landscape;
    saved.elapsedMs = puzzle.elapsedMs;
    saved.savedAt = 0;
    saved.rotationMode = RotationMode::Off;
    saved.pieces.reserve(puzzle.pieces.size());
    for (const core::Piece& piece : puzzle.pieces) {
        SavedPiece out;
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

bool restoreInto(core::Puzzle& puzzle, const SavedPuzzle& saved, bool landscape) {
    if (!saved.valid || saved.imageId != puzzle.levelId || saved.rows != puzzle.rows ||
        saved.cols != puzzle.cols) {
        return false;
    }
    const bool reusable = std::abs(saved.boardW - puzzle.boardW) < 0.5 &&
                          std::abs(saved.boardH - puzzle.boardH) < 0.5 &&
                          saved.landscape == landscape;
    puzzle.elapsedMs = saved.elapsedMs;
    for (const SavedPiece& in : saved.pieces) {
        core::Piece* piece = nullptr;
        for (core::Piece& candidate : puzzle.pieces) {
            if (candidate.id == in.id) {
                piece = &candidate;
                break;
            }
        }
        if (piece == nullptr) continue;
        piece->placed = in.placed;
        if (in.placed) {
            piece->inTray = false;
            piece->rotation = 0;
            puzzle.targetOf(*piece, piece->x, piece->y);
            continue;
        }
        piece->inTray = in.inTray;
        piece->rotation = core::savedRotation(in.rotation);
        if (reusable) {
            piece->x =
                core::clampInto(puzzle.boardX - saved.boardX + in.x, puzzle.minX, puzzle.maxX);
            piece->y =
                core::clampInto(puzzle.boardY - saved.boardY + in.y, puzzle.minY, puzzle.maxY);
        }
    }
    return true;
}

}  // namespace store
