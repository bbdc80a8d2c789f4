#pragma once

#include <cstdint>
#include <vector>

typedef struct _cairo cairo_t;

namespace core {

// The one random source of the puzzle core. Saved games are rebuilt from seeds alone, so
// the sequence must never change.
class Mulberry32 {
  public:
    explicit Mulberry32(uint32_t seed) : state_(seed) {}

    // Next raw 32-bit output.
    uint32_t nextU32();
    // Next number in [0, 1).
    double next() { return nextU32() / 4294967296.0; }
    // +1 for a draw below 0.5, -1 otherwise.
    int edge() { return (nextU32() & 0x80000000u) ? -1 : 1; }

    uint32_t state() const { return state_; }

  private:
    uint32_t state_;
};

// Shapes of one piece's sides: +1 knob out of the piece, -1 hole, 0 straight.
struct PieceEdges {
    int top = 0;
    int right = 0;
    int bottom = 0;
    int left = 0;
};

// Edge grid [row][col] drawn from `rng`: inner horizontal lines first, then inner vertical
// lines, each row by row and left to right.
std::vector<std::vector<PieceEdges>> generateEdges(int rows, int cols, Mulberry32& rng);
std::vector<std::vector<PieceEdges>> generateEdges(int rows, int cols, uint32_t seed);

// Replaces the current path with the closed outline of a piece whose cell is w x h at
// (pad, pad), knobs reaching 0.9 pad beyond the cell.
void buildPiecePath(cairo_t* cr, double w, double h, double pad, const PieceEdges& edges);

}  // namespace core
