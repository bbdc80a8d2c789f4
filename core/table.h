// The table around the board as the view lays it out, in table units: one unit is the width of
// a cell, and the board's top-left corner lies at (0, 0).
#pragma once

#include <vector>

namespace core {

struct Area {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;

    double right() const { return x + w; }
    double bottom() const { return y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
    // The smallest area holding both; an empty one adds nothing.
    Area unitedWith(const Area& other) const;
};

struct Table {
    // Where the top-left of a loose piece's drawing box may lie.
    Area bounds;
    // Free rectangles beside the board where new pieces are laid out.
    std::vector<Area> free;
    // All the window shows of the table at 100 %, header and trays included.
    Area shown;
};

}  // namespace core
