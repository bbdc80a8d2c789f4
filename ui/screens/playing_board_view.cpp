/*
 * Keeps one mapping per axis, window = puzzle * zoom + pan, and changes zoom and pan together so
 * that a chosen spot stays put; only limitPan holds the pan against the window, while zooms, drags
 * and glides write it unchecked.
 */
#include "ui/screens/playing_board_view.h"

#include <algorithm>
#include <cmath>

namespace ui::playing {

void BoardView::reset() {
    zoom = 1;
    panX = 0;
    panY = 0;
}

void BoardView::zoomStep(double delta, double w, double h, const Rect& board) {
    const double before = zoom;
    zoom = std::clamp(zoom + delta, kMinZoom, kMaxZoom);
    if (std::abs(zoom - before) < 0.000001) return;
    // Solves the mapping for the board's middle at the window's: with w 1000, a board 600 wide at
    // x 0 and zoom 2, panX is 500 - 300 * 2 = -100.
    panX = w / 2 - (board.w / 2 + board.x) * zoom;
    panY = h / 2 - (board.h / 2 + board.y) * zoom;
    if (!zoomed()) {
        panX = 0;
        panY = 0;
    }
}

void BoardView::zoomAbout(double x, double y, double z) {
    // Both pans divide by the old zoom, so zoom must change last.
    panX = x - (x - panX) * z / zoom;
    panY = y - (y - panY) * z / zoom;
    zoom = z;
}

void BoardView::zoomFromWhole(double x, double y, double z) {
    zoom = z;
    panX = x - x * z;
    panY = y - y * z;
}

void BoardView::drag(double dx, double dy, double dt) {
    panX += dx;
    panY += dy;
    panVX.track(dx, dt);
    panVY.track(dy, dt);
}

void BoardView::glide(double dt) {
    if (!panVX.gliding() && !panVY.gliding()) return;
    panX += panVX.glide(dt);
    panY += panVY.glide(dt);
}

void BoardView::stopGlide() {
    panVX.stop();
    panVY.stop();
}

void BoardView::limitPan(const Rect& board, double w, double h) {
    if (!zoomed()) {
        panX = 0;
        panY = 0;
        return;
    }
    const auto limit = [this](double pan, double start, double size, double window) {
        const double lo = kPanMargin - (start + size) * zoom;
        // Tested first, so this limit wins where a tiny window puts it above the other.
        if (pan < lo) return lo;
        return std::min(pan, window - kPanMargin - start * zoom);
    };
    const double x = limit(panX, board.x, board.w, w);
    const double y = limit(panY, board.y, board.h, h);
    if (std::abs(x - panX) > 0.01) panVX.stop();
    if (std::abs(y - panY) > 0.01) panVY.stop();
    panX = x;
    panY = y;
}

}  // namespace ui::playing
