/*
 * Produces the random numbers and the piece edges cut from them. Each inner line is drawn once and
 * read by both its pieces with opposite signs, so a knob meets a hole.
 */
#include "core/edges.h"

namespace core {

uint32_t Mulberry32::nextU32() {
    state_ += 0x6D2B79F5u;
    uint32_t t = state_;
    t = (t ^ (t >> 15)) * (t | 1u);
    t = t ^ (t + (t ^ (t >> 7)) * (t | 61u));
    return t ^ (t >> 14);
}

std::vector<std::vector<PieceEdges>> generateEdges(int rows, int cols, Mulberry32& rng) {
    if (rows <= 0 || cols <= 0) return {};
    std::vector<std::vector<int>> hz(rows + 1, std::vector<int>(cols, 0));
    // Starts at 1 because the outer lines stay 0, straight. The order of draws decides which
    // puzzle a seed gives.
    for (int i = 1; i < rows; ++i) {
        for (int c = 0; c < cols; ++c) hz[i][c] = rng.edge();
    }
    std::vector<std::vector<int>> vt(rows, std::vector<int>(cols + 1, 0));
    for (int r = 0; r < rows; ++r) {
        for (int c = 1; c < cols; ++c) vt[r][c] = rng.edge();
    }
    std::vector<std::vector<PieceEdges>> grid(rows, std::vector<PieceEdges>(cols));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // With hz[1][0] = 1, piece (0, 0) has bottom 1 and piece (1, 0) has top -1.
            grid[r][c] = PieceEdges{-hz[r][c], vt[r][c + 1], hz[r + 1][c], -vt[r][c]};
        }
    }
    return grid;
}

std::vector<std::vector<PieceEdges>> generateEdges(int rows, int cols, uint32_t seed) {
    Mulberry32 rng(seed);
    return generateEdges(rows, cols, rng);
}

}  // namespace core
