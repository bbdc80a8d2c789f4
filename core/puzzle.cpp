/*
 * Builds a puzzle's pieces and gives them a tray order and turns that look random but repeat for
 * the same level id, grid and salt. The constructor hashes id and grid into seed, from which
 * buildPieces cuts the edges and shuffles the trays. Pieces are stored row by row and trayOrder
 * holds indexes into them, so the two must stay in step.
 */
#include "core/puzzle.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace core {

namespace {

// A stored turn beyond ten whole turns is no turn a game made.
constexpr double kMaxStoredDegrees = 3600;

}  // namespace

uint32_t stringHash(const std::string& text) {
    uint32_t h = 0;
    // Unsigned arithmetic wraps on overflow, and "ab" gives 97 * 31 + 98 = 3105.
    for (unsigned char b : text) h = h * 31u + b;
    return h;
}

int normalizeRotation(int degrees) {
    // The remainder of a negative number is negative, hence the added turn: -90 becomes 270, while
    // 90 goes to 450 and back to 90.
    return ((degrees % 360) + 360) % 360;
}

int savedRotation(double degrees) {
    // Written as a negation so that NaN fails too, and placed before the cast to int, which is
    // undefined for values out of range.
    if (!(std::fabs(degrees) <= kMaxStoredDegrees)) return 0;
    return normalizeRotation(90 * static_cast<int>(std::floor(degrees / 90 + 0.5)));
}

std::string pieceId(int row, int col) {
    return std::to_string(row) + "_" + std::to_string(col);
}

double clampInto(double value, double lo, double hi) {
    if (value < lo) return lo;
    return std::min(value, hi);
}

Puzzle::Puzzle(std::string levelIdIn, int rowsIn, int colsIn, double aspectIn)
    : levelId(std::move(levelIdIn)), aspect(aspectIn), rows(rowsIn), cols(colsIn) {
    seed = stringHash(levelId + "_" + std::to_string(rows) + "_" + std::to_string(cols));
    buildPieces();
}

void Puzzle::buildPieces() {
    const auto grid = generateEdges(rows, cols, seed);
    pieces.clear();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            Piece piece;
            piece.row = r;
            piece.col = c;
            piece.id = pieceId(r, c);
            piece.edges = grid[r][c];
            pieces.push_back(std::move(piece));
        }
    }
    const int n = static_cast<int>(pieces.size());
    trayOrder.resize(n);
    for (int i = 0; i < n; ++i) trayOrder[i] = i;
    Mulberry32 rng(seed * 101u + 5u);
    // Shuffles from the end, swapping each slot with one at or before it; j is held below i should
    // rounding ever bring it up to i.
    for (int i = n; i >= 2; --i) {
        int j = static_cast<int>(std::floor(rng.next() * i));
        if (j >= i) j = i - 1;
        std::swap(trayOrder[i - 1], trayOrder[j]);
    }
}

void Puzzle::applyRotationMode(RotationMode mode) {
    Mulberry32 rng(stringHash(levelId + "_" + std::to_string(rows) + "_" + std::to_string(cols) +
                              "_rot_" + std::to_string(shuffleSalt)));
    // Placed pieces draw no number, so a piece's turn depends on how many unplaced ones come
    // before it.
    for (Piece& piece : pieces) {
        if (piece.placed || mode == RotationMode::Off) {
            piece.rotation = 0;
        } else if (mode == RotationMode::Deg180) {
            piece.rotation = rng.next() < 0.5 ? 0 : 180;
        } else {
            piece.rotation = 90 * std::min(static_cast<int>(std::floor(4 * rng.next())), 3);
        }
    }
}

std::vector<Piece*> Puzzle::trayPieces() {
    std::vector<Piece*> out;
    for (int index : trayOrder) {
        Piece& piece = pieces[index];
        if (piece.inTray && !piece.placed) out.push_back(&piece);
    }
    return out;
}

std::vector<Piece*> Puzzle::trayPieces(int side) {
    // An odd piece goes to tray 0: of seven, it gets four and tray 1 three.
    const size_t firstOfSecond = (trayOrder.size() + 1) / 2;
    std::vector<Piece*> out;
    for (size_t k = 0; k < trayOrder.size(); ++k) {
        Piece& piece = pieces[trayOrder[k]];
        if ((k >= firstOfSecond) == (side == 1) && piece.inTray && !piece.placed) {
            out.push_back(&piece);
        }
    }
    return out;
}

void Puzzle::fillTray() {
    for (Piece& piece : pieces) {
        if (!piece.placed) piece.inTray = true;
    }
}

void Puzzle::clearTray() {
    for (Piece& piece : pieces) piece.inTray = false;
}

// Bounds the box's top-left corner alone, so the box itself may reach past the area's right and
// bottom.
void Puzzle::clampPiece(Piece& piece, const Area& within) const {
    piece.x = clampInto(piece.x, within.x, within.right());
    piece.y = clampInto(piece.y, within.y, within.bottom());
}

}  // namespace core
