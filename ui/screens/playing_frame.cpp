/*
 * Fits the board into the room that the header and trays leave, which fixes the pixel size of a
 * table unit, and only then turns the window's edges into table units for the bounds and free
 * zones. atHome converts such an area back to window pixels, and fitZoom derives a zoom from
 * rectangles in that scale. Nothing here keeps state.
 */
#include "ui/screens/playing_frame.h"

#include <algorithm>

namespace ui::playing {

namespace {

// Window units kept clear around the whole table when it is fitted in.
constexpr double kFitMargin = 16;

core::Area zoneOf(double x, double y, double w, double h) {
    return core::Area{x, y, std::max(w, 0.0), std::max(h, 0.0)};
}

}  // namespace

TableFrame frameFor(const core::Puzzle& puzzle, double W, double H, double top,
                    core::BoardLayout mode, double T) {
    const bool portrait = core::isPortrait(W, H);
    const bool scrollTray = mode == core::BoardLayout::ScrollTray;
    double ox = 0, aw = W, bw = W, t = top, r = 8;
    if (scrollTray && portrait) {
        t = top + T;
        r = 8 + T;
    } else if (scrollTray) {
        // Both sides give up this strip, so the board stays centred in the window.
        ox = 16 + T;
        aw = W - ox;
        bw = W - 2 * ox;
    }
    const double v = std::max(bw, 100.0);
    const double D = std::max(H - t - r, 100.0);
    const double a = puzzle.boardAspect();

    double widthLimit = 0.6 * v, heightLimit = 0.85 * D;
    if (scrollTray) {
        widthLimit = 0.94 * v;
        heightLimit = 0.94 * D;
    } else if (portrait) {
        widthLimit = 0.92 * v;
        heightLimit = 0.55 * D;
    }
    double boardW = widthLimit;
    double boardH = boardW / a;
    // Width decides first; a board too tall for its limit is sized by height instead. With limits
    // 600 x 588 and aspect 1, the height 600 is too much, so both sides become 588.
    if (boardH > heightLimit) {
        boardH = heightLimit;
        boardW = a * heightLimit;
    }
    TableFrame f;
    f.viewW = W;
    f.viewH = H;
    f.boardX = ox + (v - boardW) / 2;
    f.boardY = t + (D - boardH) / 2;
    f.unit = boardW / puzzle.cols;

    // Everything from here on in table units.
    const double u = f.unit;
    const double pad = puzzle.pad();
    const double pw = puzzle.boxW();
    const double ph = puzzle.boxH();
    const double bx = f.toTableX(0), by = f.toTableY(0);
    const double minX = bx + (4 + ox) / u;
    // A piece's box width comes off the right edge, and max keeps the range from turning negative
    // in a narrow window.
    const double maxX = std::max(minX, bx + (aw - 4) / u - pw);
    const double minY = by + t / u;
    const double maxY = std::max(minY, by + (H - r) / u - ph);
    f.table.bounds = core::Area{minX, minY, maxX - minX, maxY - minY};
    f.table.shown = core::Area{bx, by, W / u, H / u};

    const double g = 8 / u + pad;
    const double zl = bx + ox / u + g;
    const double zr = bx + aw / u - g;
    const double zt = by + t / u + pad;
    const double zb = by + (H - r) / u - pad;
    const double boardWu = puzzle.boardW(), boardHu = puzzle.boardH();
    if (portrait) {
        // Table y 0 is the board's top edge, so this zone ends g above it.
        f.table.free.push_back(zoneOf(zl, zt, zr - zl, 0 - g - zt));
        const double below = boardHu + g;
        f.table.free.push_back(zoneOf(zl, below, zr - zl, zb - below));
    } else {
        f.table.free.push_back(zoneOf(zl, zt, 0 - g - zl, zb - zt));
        const double right = boardWu + g;
        f.table.free.push_back(zoneOf(right, zt, zr - right, zb - zt));
    }
    return f;
}

Rect atHome(const TableFrame& f, const core::Area& area) {
    return {f.toWindowX(area.x), f.toWindowY(area.y), area.w * f.unit, area.h * f.unit};
}

double fitZoom(const Rect& table, const Rect& window) {
    // An empty table would divide by zero. A window smaller than its margins gives a negative fit,
    // which the clamp raises to 0.05.
    if (table.w <= 0 || table.h <= 0) return 1;
    const double fit =
        std::min((window.w - 2 * kFitMargin) / table.w, (window.h - 2 * kFitMargin) / table.h);
    return std::clamp(fit, 0.05, 1.0);
}

}  // namespace ui::playing
