// Tables to lay puzzles out on, in table units, as the playing screen's frame hands them over.
#pragma once

#include <vector>

#include "core/puzzle.h"
#include "core/table.h"

namespace tables {

// A table as the window showed it at 100 %, in its logical pixels: the board's corner and a
// table unit, where the top-left of a loose piece's box may lie, and the free zones.
struct InWindow {
    double boardX, boardY, unit;
    double minX, maxX, minY, maxY;
    std::vector<core::Area> zones;
    double viewW, viewH;
};

inline core::Area toUnits(const InWindow& w, const core::Area& px) {
    return core::Area{(px.x - w.boardX) / w.unit, (px.y - w.boardY) / w.unit, px.w / w.unit,
                      px.h / w.unit};
}

inline core::Table inUnits(const InWindow& w) {
    core::Table t;
    t.bounds = toUnits(w, core::Area{w.minX, w.minY, w.maxX - w.minX, w.maxY - w.minY});
    for (const core::Area& zone : w.zones) t.free.push_back(toUnits(w, zone));
    t.shown = toUnits(w, core::Area{0, 0, w.viewW, w.viewH});
    return t;
}

// 5 x 6 pieces of aspect 1.5 laid out beside the board below a header 56 px high, worked out
// by hand: in a 1280 x 800 window (cells of 128 x 102.4 px) and a 750 x 1200 one, and in a
// 60 x 40 one with no room beside the board at all.
// clang-format off
inline const InWindow kLandscape5x6{256, 168, 128,
                                    4, 1102.944, 56, 644.544,
                                    {{30.528, 78.528, 194.944, 690.944},
                                     {1054.528, 78.528, 194.944, 690.944}},
                                    1280, 800};
inline const InWindow kPortrait5x6{30, 394, 115,
                                   4, 590.52, 56, 1059.52,
                                   {{28.24, 76.24, 693.52, 289.52},
                                    {28.24, 882.24, 693.52, 289.52}},
                                   750, 1200};
inline const InWindow kTiny5x6{20, 86, 10,
                               4, 42.48, 56, 56,
                               {{9.76, 57.76, 0.48, 0}, {89.76, 57.76, 0, 0}},
                               60, 40};
// clang-format on

// Any puzzle: a table reaching `margin` units past the board on every side, with a free zone
// that wide left and right of the board.
inline core::Table around(const core::Puzzle& p, double margin) {
    const double m = margin;
    const double w = p.boardW(), h = p.boardH();
    core::Table t;
    t.bounds = core::Area{-m, -m, w + 2 * m - p.boxW(), h + 2 * m - p.boxH()};
    t.free = {core::Area{-m, -m, m, h + 2 * m}, core::Area{w, -m, m, h + 2 * m}};
    t.shown = core::Area{-m, -m, w + 2 * m, h + 2 * m};
    return t;
}

}  // namespace tables
