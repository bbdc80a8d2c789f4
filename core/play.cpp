/*
 * Answers what the game asks of a puzzle in play: which piece lies under a point, which are
 * hidden, whether a drop goes home and whether the picture is complete. hitTest joins setAside,
 * boxHolds and liesAbove to choose one piece. setAside in turn relies on the table of groups that
 * noteGroups builds.
 */
#include <algorithm>
#include <cmath>

#include "core/puzzle.h"

namespace core {

bool Puzzle::isEdge(const Piece& piece) const {
    return piece.row == 0 || piece.col == 0 || piece.row == rows - 1 || piece.col == cols - 1;
}

bool Puzzle::setAside(const Piece& piece) const {
    if (!edgesOnly || piece.placed || isEdge(piece)) return false;
    const size_t g = static_cast<size_t>(piece.group);
    // A group id beyond the table counts as holding no edge piece.
    return piece.group <= 0 || g >= edgeGroups.size() || !edgeGroups[g];
}

void Puzzle::noteGroups() {
    int top = 0;
    for (const Piece& piece : pieces) top = std::max(top, piece.group);
    // With groups 2 and 5 in use, top is 5: the table gets six entries, entry 0 standing unused,
    // and nextGroup becomes at least 6.
    nextGroup = std::max(nextGroup, top + 1);
    edgeGroups.assign(static_cast<size_t>(top) + 1, 0);
    for (const Piece& piece : pieces) {
        if (piece.group > 0 && isEdge(piece)) edgeGroups[static_cast<size_t>(piece.group)] = 1;
    }
}

bool Puzzle::liesAbove(int a, int b) const {
    const Piece& pa = pieces[a];
    const Piece& pb = pieces[b];
    if (pa.placed != pb.placed) return pb.placed;
    if (pa.z != pb.z) return pa.z > pb.z;
    return a > b;
}

Piece* Puzzle::hitTest(double px, double py) {
    const double pw = boxW();
    const double ph = boxH();
    int best = -1;
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
        const Piece& piece = pieces[i];
        if (piece.inTray || setAside(piece) || !boxHolds(piece, pw, ph, px, py)) continue;
        if (best < 0 || liesAbove(i, best)) best = i;
    }
    return best < 0 ? nullptr : &pieces[best];
}

void Puzzle::targetOf(const Piece& piece, double& tx, double& ty) const {
    tx = piece.col * cellW() - pad();
    ty = piece.row * cellH() - pad();
}

double Puzzle::snapThreshold() const {
    // With cells 1 by 0.8 this gives 0.4, and snapsHome compares strictly, so a drop exactly 0.4
    // away stays out.
    return 0.5 * std::min(cellW(), cellH());
}

bool Puzzle::snapsHome(const Piece& piece, double x, double y, int rotation) const {
    double tx = 0, ty = 0;
    targetOf(piece, tx, ty);
    return std::hypot(x - tx, y - ty) < snapThreshold() && normalizeRotation(rotation) == 0;
}

int Puzzle::placedCount() const {
    return static_cast<int>(std::count_if(pieces.begin(), pieces.end(),
                                          [](const Piece& piece) { return piece.placed; }));
}

bool Puzzle::solved() const {
    const int total = rows * cols;
    // Without the first test a puzzle of no cells would count as solved.
    return total > 0 && placedCount() == total;
}

}  // namespace core
