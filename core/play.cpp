#include <algorithm>
#include <cmath>

#include "core/puzzle.h"

namespace core {

namespace {

constexpr size_t kUndoLimit = 50;

}  // namespace

bool Puzzle::isEdge(const Piece& piece) const {
    return piece.row == 0 || piece.col == 0 || piece.row == rows - 1 || piece.col == cols - 1;
}

bool Puzzle::setAside(const Piece& piece, bool edgesOnly) const {
    return edgesOnly && !piece.placed && !isEdge(piece);
}

Piece* Puzzle::hitTest(double px, double py, bool edgesOnly) {
    const double pw = boxW();
    const double ph = boxH();
    Piece* best = nullptr;
    for (Piece& piece : pieces) {
        if (piece.inTray || setAside(piece, edgesOnly)) continue;
        double left = piece.x, topY = piece.y, w = pw, h = ph;
        if (normalizeRotation(piece.rotation) % 180 != 0) {
            left = piece.x + (pw - ph) / 2;
            topY = piece.y + (ph - pw) / 2;
            w = ph;
            h = pw;
        }
        if (px < left || px > left + w || py < topY || py > topY + h) continue;
        // Later pieces win ties, so compare with >= while walking in order.
        if (best == nullptr || (!piece.placed && best->placed) ||
            (piece.placed == best->placed && piece.z >= best->z)) {
            best = &piece;
        }
    }
    return best;
}

void Puzzle::bringToFront(Piece& piece) {
    piece.z = nextZ++;
}

void Puzzle::targetOf(const Piece& piece, double& tx, double& ty) const {
    tx = piece.col * cellW + boardX - pad;
    ty = piece.row * cellH + boardY - pad;
}

double Puzzle::snapThreshold() const {
    return 0.5 * std::min(cellW, cellH);
}

bool Puzzle::drop(Piece& piece, BoardLayout layout) {
    double tx = 0, ty = 0;
    targetOf(piece, tx, ty);
    const double d = std::hypot(piece.x - tx, piece.y - ty);
    if (d < snapThreshold() && normalizeRotation(piece.rotation) == 0) {
        // Dropped without being lifted, it goes back to where it was dropped.
        const Spot from = taken.id == piece.id ? taken.from : spotOf(piece);
        taken = Placement{};
        piece.placed = true;
        piece.rotation = 0;
        piece.inTray = false;
        piece.x = tx;
        piece.y = ty;
        undoStack.push_back(Placement{piece.id, from});
        if (undoStack.size() > kUndoLimit) undoStack.erase(undoStack.begin());
        return true;
    }
    if (layout == BoardLayout::ScrollTray &&
        (piece.x + cellW < boardX || piece.x > boardX + boardW || piece.y + cellH < boardY ||
         piece.y > boardY + boardH)) {
        piece.inTray = true;
    }
    clampLoose();
    return false;
}

void Puzzle::lift(const Piece& piece) {
    taken = Placement{piece.id, spotOf(piece)};
}

void Puzzle::returnToTray(Piece& piece) {
    piece.placed = false;
    piece.inTray = true;
}

Spot Puzzle::spotOf(const Piece& piece) const {
    Spot spot;
    spot.inTray = piece.inTray && !piece.placed;
    spot.boardsX = boardW > 0 ? (piece.x - boardX) / boardW : 0;
    spot.boardsY = boardH > 0 ? (piece.y - boardY) / boardH : 0;
    return spot;
}

void Puzzle::putAt(Piece& piece, const Spot& spot) {
    // Only the scrolling trays hold pieces; in the other layouts it goes back to its spot.
    if (spot.inTray && layoutMode == BoardLayout::ScrollTray) {
        piece.inTray = true;
        return;
    }
    piece.inTray = false;
    piece.x = boardX + spot.boardsX * boardW;
    piece.y = boardY + spot.boardsY * boardH;
    clampPiece(piece);
}

void Puzzle::rotate(Piece& piece, RotationMode mode) {
    if (mode == RotationMode::Off || piece.placed) return;
    const int step = mode == RotationMode::Deg180 ? 180 : 90;
    piece.rotation = normalizeRotation(piece.rotation + step);
}

bool Puzzle::undo() {
    if (undoStack.empty()) return false;
    const Placement last = undoStack.back();
    undoStack.pop_back();
    auto it = std::find_if(pieces.begin(), pieces.end(),
                           [&](const Piece& piece) { return piece.id == last.id; });
    if (it == pieces.end() || !it->placed) return false;
    it->placed = false;
    it->rotation = 0;
    it->z = nextZ++;
    putAt(*it, last.from);
    return true;
}

int Puzzle::placedCount() const {
    return static_cast<int>(std::count_if(pieces.begin(), pieces.end(),
                                          [](const Piece& piece) { return piece.placed; }));
}

}  // namespace core
