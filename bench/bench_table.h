// The table the store benchmarks lay their games out on: where a 1920 x 1080 window at 100 %
// shows the board of a 10 x 11 game of "level1", and the table around it, in its units.
#pragma once

#include "core/puzzle.h"
#include "core/table.h"
#include "store/saved_puzzle.h"

namespace bench {

inline const store::BoardPlace kBoard{384, 200, 1152.0 / 11};

inline core::Table tableOf(const core::Puzzle& p) {
    const double w = p.boardW(), h = p.boardH();
    core::Table t;
    t.bounds = core::Area{-3.6, -1.0, w + 6.0, h + 1.6};
    t.free = {core::Area{-3.4, -0.8, 3.0, h + 1.6}, core::Area{w + 0.4, -0.8, 3.0, h + 1.6}};
    t.shown = core::Area{-3.7, -1.9, w + 7.4, h + 2.8};
    return t;
}

}  // namespace bench
