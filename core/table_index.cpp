#include "core/table_index.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {

// Cells along either side at most: pieces beyond, as a damaged save might leave them, fall
// into the outermost cells, which keeps every look-up right and only slower there.
constexpr int kMaxCellsAlong = 256;
// A cell is this much wider than a box, so that a point on the far edge of a box never lands
// two cells away from the box's own through rounding.
constexpr double kSideMargin = 1e-6;

// A cell's number along one side, clamped into 0..count-1; clamping keeps the order of the
// cells, so that a box's cell and the cells of the points in it stay neighbours.
int cellAlong(double offset, double perSide, int count) {
    const double cell = offset * perSide;
    // Below 1 (and not a number) is the first cell; from there on truncating is flooring.
    if (!(cell >= 1)) return 0;
    if (cell >= count - 1) return count - 1;
    return static_cast<int>(cell);
}

}  // namespace

int TableIndex::cellX(double x) const {
    return cellAlong(x - originX_, perSide_, cols_);
}

int TableIndex::cellY(double y) const {
    return cellAlong(y - originY_, perSide_, rows_);
}

void TableIndex::rebuild(const Puzzle& p) {
    const double bw = p.boxW(), bh = p.boxH();
    boxW_ = bw;
    boxH_ = bh;
    // However a box is turned it lies within the square of its longer side about its centre;
    // a piece goes into the cell of that square's top-left corner.
    side_ = std::max(bw, bh) + kSideMargin;
    perSide_ = 1 / side_;
    squareX_ = (bw - side_) / 2;
    squareY_ = (bh - side_) / 2;
    count_ = p.pieces.size();
    built_ = true;
    double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
    for (const Piece& piece : p.pieces) {
        left = std::min(left, piece.x);
        top = std::min(top, piece.y);
        right = std::max(right, piece.x);
        bottom = std::max(bottom, piece.y);
    }
    left += squareX_;
    top += squareY_;
    right += squareX_;
    bottom += squareY_;
    originX_ = std::isfinite(left) ? left : 0;
    originY_ = std::isfinite(top) ? top : 0;
    cols_ = cellAlong(right - originX_, perSide_, kMaxCellsAlong) + 1;
    rows_ = cellAlong(bottom - originY_, perSide_, kMaxCellsAlong) + 1;

    // A counting sort by cell: each cell's pieces in index order, in one array.
    cells_.resize(count_);
    starts_.assign(static_cast<size_t>(cols_) * rows_ + 1, 0);
    for (size_t i = 0; i < count_; ++i) {
        const Piece& piece = p.pieces[i];
        cells_[i] = cellY(piece.y + squareY_) * cols_ + cellX(piece.x + squareX_);
        ++starts_[static_cast<size_t>(cells_[i])];
    }
    int sum = 0;
    for (int& start : starts_) {
        sum += start;
        start = sum;
    }
    order_.resize(count_);
    // Each cell's count became its end; filled from the back, the end moves down to its start,
    // and the last entry stays the end of all.
    for (size_t i = count_; i-- > 0;)
        order_[--starts_[static_cast<size_t>(cells_[i])]] = static_cast<int>(i);
}

Piece* TableIndex::hitTest(Puzzle& p, double px, double py) const {
    if (!covers(p)) return p.hitTest(px, py);
    // A box that holds the point has its square's top-left corner at most a side up and left
    // of it: in the point's cell or the one before, either way.
    const int cx = cellX(px), cy = cellY(py);
    int best = -1;
    for (int y = std::max(cy - 1, 0); y <= cy; ++y) {
        for (int x = std::max(cx - 1, 0); x <= cx; ++x) {
            const size_t c = static_cast<size_t>(y) * cols_ + x;
            for (int k = starts_[c]; k < starts_[c + 1]; ++k) {
                const int i = order_[k];
                const Piece& piece = p.pieces[i];
                if (piece.inTray || p.setAside(piece) || !boxHolds(piece, boxW_, boxH_, px, py))
                    continue;
                if (best < 0 || p.liesAbove(i, best)) best = i;
            }
        }
    }
    return best < 0 ? nullptr : &p.pieces[best];
}

}  // namespace core
