/*
 * Builds a block of joined pieces by playing ordinary drops through apply, so each one passes
 * through the same code as a move. Joining is switched on for the duration and put back
 * afterwards.
 */
#include "core/demo_group.h"

#include <algorithm>

#include "core/groups.h"

namespace core {

namespace {

constexpr int kRowLength = 5;

}  // namespace

void joinDemoGroup(Puzzle& p, History& history, const Table& table, RotationMode rotation,
                   int count) {
    const int width = std::min(kRowLength, p.cols);
    count = std::min(count, width * p.rows);
    if (count < 2) return;
    // Rounds up to whole rows: 7 pieces at width 5 need (7 + 4) / 5 = 2.
    const int height = (count + width - 1) / width;
    const Area within = p.reach(table);
    Piece& corner = p.pieces[0];
    if (corner.placed || corner.inTray) return;
    const bool joining = p.joining;
    p.joining = true;
    corner.rotation = 0;
    const double x = std::clamp(corner.x, within.x, within.right() - (width - 1) * p.cellW());
    const double y = std::clamp(corner.y, within.y, within.bottom() - (height - 1) * p.cellH());
    apply(p, history, Move::drop(0, x, y), table, rotation);
    for (int k = 1; k < count; ++k) {
        const int r = k / width, c = k % width, index = r * p.cols + c;
        Piece& piece = p.pieces[index];
        if (piece.placed || piece.inTray) break;
        piece.rotation = 0;
        double nx = 0, ny = 0;
        // Reckoned from where the corner lies now, so any shift from earlier drops is taken along.
        neighbourSpot(p, corner.x, corner.y, 0, r, c, nx, ny);
        if (!apply(p, history, Move::drop(index, nx, ny), table, rotation).joined) break;
    }
    p.joining = joining;
}

}  // namespace core
