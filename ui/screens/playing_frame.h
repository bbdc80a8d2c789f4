// Where the playing screen lays the table out in the window at 100 %, without a window: the
// board's place and the size of a table unit in logical pixels, and the table around the board
// (its bounds and its free zones) in table units.
#pragma once

#include "core/modes.h"
#include "core/puzzle.h"
#include "core/table.h"
#include "ui/types.h"

namespace ui::playing {

struct TableFrame {
    double viewW = 0, viewH = 0;
    // The board's top-left corner and a table unit (a cell's width), in window pixels.
    double boardX = 0, boardY = 0;
    double unit = 0;
    core::Table table;

    bool laidOut() const { return unit > 0; }
    double toWindowX(double tableX) const { return boardX + tableX * unit; }
    double toWindowY(double tableY) const { return boardY + tableY * unit; }
    double toTableX(double windowX) const { return (windowX - boardX) / unit; }
    double toTableY(double windowY) const { return (windowY - boardY) / unit; }
};

// The frame of the puzzle's board in a viewW x viewH window below a header `top` high, with
// trays `trayT` thick in the scrolling-tray layout.
TableFrame frameFor(const core::Puzzle& puzzle, double viewW, double viewH, double top,
                    core::BoardLayout mode, double trayT);

// A table area in the window's units at 100 %.
Rect atHome(const TableFrame& frame, const core::Area& area);

// The zoom at which `table` (window units at 100 %) fits `window` with a margin; never above
// 100 %.
double fitZoom(const Rect& table, const Rect& window);

}  // namespace ui::playing
