#include "core/photo_grid.h"

#include <cmath>
#include <cstdlib>

namespace core {

namespace {

// How far a grid's count may lie from the count asked for, as a share of it.
constexpr double kCountSlack = 0.1;
// Piece shapes that differ by less are taken for equally square.
constexpr double kSameShape = 1e-9;

// How far a piece of this grid is from square: 0 for a square, the same for a shape and its
// transpose.
double offSquare(int rows, int cols, double aspect) {
    return std::fabs(std::log(aspect * rows / cols));
}

}  // namespace

const std::vector<int>& photoPieceCounts() {
    static const std::vector<int> counts = {24, 48, 96, 150, 300, 500, 750, 1000};
    return counts;
}

int nearestPhotoCount(int count) {
    int best = photoPieceCounts().front();
    for (int c : photoPieceCounts()) {
        if (std::abs(c - count) < std::abs(best - count)) best = c;
    }
    return best;
}

Grid photoGrid(int count, double aspect) {
    if (!(aspect > 0) || !std::isfinite(aspect)) aspect = 1;
    const int low = static_cast<int>(std::ceil(count * (1 - kCountSlack)));
    const int high = static_cast<int>(std::floor(count * (1 + kCountSlack)));
    Grid best;
    double bestOff = 0;
    for (int rows = 2; 2 * rows <= high; ++rows) {
        const int first = std::max(2, (low + rows - 1) / rows);
        for (int cols = first; rows * cols <= high; ++cols) {
            const double off = offSquare(rows, cols, aspect);
            bool better = best.rows == 0 || off < bestOff - kSameShape;
            if (!better && off < bestOff + kSameShape) {
                const int miss = std::abs(rows * cols - count);
                const int bestMiss = std::abs(best.rows * best.cols - count);
                better =
                    miss < bestMiss || (miss == bestMiss && rows * cols < best.rows * best.cols);
            }
            if (better) {
                best = {rows, cols};
                bestOff = off;
            }
        }
    }
    // A count too small for any grid of two by two still gets the smallest.
    return best.rows == 0 ? Grid{2, 2} : best;
}

bool isPhotoGrid(int rows, int cols) {
    if (rows < 2 || cols < 2) return false;
    // At its own shape a grid's pieces are square, so it is given there if anywhere.
    const double aspect = static_cast<double>(cols) / rows;
    for (int count : photoPieceCounts()) {
        const Grid g = photoGrid(count, aspect);
        if (g.rows == rows && g.cols == cols) return true;
    }
    return false;
}

}  // namespace core
