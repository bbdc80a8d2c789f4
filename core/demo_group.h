// A group made for demonstrations and benchmarks, as a player would make it.
#pragma once

#include "core/moves.h"

namespace core {

// Joins the first `count` pieces of the picture's top-left corner, five to a row, into one
// group on the table: the corner piece is let go where the whole block fits within reach and
// every other piece beside it, upright, each a drop kept in the history. Pieces placed or in
// a tray are left out, and so is every piece after one that did not join.
void joinDemoGroup(Puzzle& puzzle, History& history, const Table& table, RotationMode rotation,
                   int count);

}  // namespace core
