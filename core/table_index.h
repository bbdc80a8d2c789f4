// The pieces sorted into a grid of square cells over the table, so that the piece under a
// point is found among the few that lie near it instead of among all of a big puzzle's.
#pragma once

#include <cstddef>
#include <vector>

#include "core/puzzle.h"

namespace core {

class TableIndex {
  public:
    // Sorts every piece into the cell its box lies in, afresh, one pass over the pieces.
    // Whatever moves pieces (a move, a layout, a restored game) is followed by a rebuild
    // before the next look-up.
    void rebuild(const Puzzle& puzzle);

    // Whether the last rebuild was over a puzzle of this many pieces.
    bool covers(const Puzzle& puzzle) const { return built_ && count_ == puzzle.pieces.size(); }

    // The topmost piece whose box holds the point, exactly as Puzzle::hitTest finds it,
    // looking only at the pieces in the cells about the point; the plain scan while the index
    // does not cover the puzzle.
    Piece* hitTest(Puzzle& puzzle, double px, double py) const;

  private:
    int cellX(double x) const;
    int cellY(double y) const;

    bool built_ = false;
    size_t count_ = 0;
    double originX_ = 0, originY_ = 0;
    // The puzzle's box, which its pieces share: found once, as a level's aspect is looked up
    // in the catalogue.
    double boxW_ = 0, boxH_ = 0;
    // A cell's side in table units: a little more than the longer side of a piece's box.
    double side_ = 1, perSide_ = 1;
    // From a box's top-left to the top-left of the square of a cell's side about its centre.
    double squareX_ = 0, squareY_ = 0;
    int cols_ = 1, rows_ = 1;
    // The pieces of cell c are order_[starts_[c]] up to order_[starts_[c + 1]].
    std::vector<int> starts_;
    std::vector<int> order_;
    // Each piece's cell, kept between rebuilds for its room.
    std::vector<int> cells_;
};

}  // namespace core
