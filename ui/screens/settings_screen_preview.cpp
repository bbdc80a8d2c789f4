/*
 * Paints a small fixed picture of the playing screen from the current settings: background, board,
 * grid, three outlined cells and a tray with five pieces. It keeps no state and reads no input, so
 * a colour changed higher up the column shows at once. Colours left at their default fall back to
 * the theme's.
 */
#include <algorithm>

#include "ui/draw.h"
#include "ui/screens/settings_screen.h"
#include "ui/screens/settings_screen_rules.h"
#include "ui/widgets.h"

namespace ui {

void drawSettingsPreview(Ctx& ctx, double x, double y, double width, const store::Settings& s) {
    cairo_t* cr = ctx.cr;
    const Rect box{x, y, width, 150};
    fillRoundedRect(cr, box, 10, s.bgColor.orElse(kInk), 1);
    strokeRoundedRect(cr, box, 10, 1, kBorder, 1);

    const Rect board{x + 20, y + 14, width - 40, 84};
    const unsigned c = s.boardColor.orElse(kAccent);
    fillRoundedRect(cr, board, 6, c, 0.04);
    strokeRoundedRect(cr, board, 6, 1, c, 0.35);

    if (previewShowsGrid(s.bgColor)) {
        const unsigned line = s.gridColor.orElse(c);
        // Without a colour of its own the grid borrows the board's and is drawn much fainter.
        const double alpha = s.gridColor.has ? 0.38 : 0.09;
        for (int i = 1; i <= 2; ++i) {
            const double gx = board.x + board.w * i / 3;
            drawLine(cr, gx, board.y, gx, board.y + board.h, 1, line, alpha);
        }
        for (int i = 1; i <= 3; ++i) {
            const double gy = board.y + board.h * i / 4;
            drawLine(cr, board.x, gy, board.x + board.w, gy, 1, line, alpha);
        }
    }

    if (!s.hideConnectedBorder) {
        const double cellW = board.w / 3;
        // The board stands for 3 columns by 4 rows, so a cell is 84 * 0.25 = 21 high, in line with
        // the grid above.
        const double cellH = 84 * 0.25;
        const Rect cells[] = {{board.x, board.y, cellW, cellH},
                              {board.x + cellW, board.y, cellW, cellH},
                              {board.x, board.y + cellH, cellW, cellH}};
        for (const Rect& cell : cells) strokeRoundedRect(cr, cell, 2, 1.5, 0xFFFFFF, 0.35);
    }

    const Rect tray{x + 20, y + 110, width - 40, 28};
    fillRoundedRect(cr, tray, 6, s.trayBgColor.orElse(kInk), 1);
    strokeRoundedRect(cr, tray, 6, 1, s.trayBorderColor.orElse(kBorder), 1);
    for (int i = 0; i < 5; ++i) {
        // At a width of 360 the pieces start 60 apart, from 10 to 250 inside the 320 wide tray.
        const Rect piece{tray.x + 10 + (width - 60) * i / 5, tray.y + 5, 18, 18};
        fillRoundedRect(cr, piece, 3, 0xFFFFFF, 0.18);
    }
}

}  // namespace ui
