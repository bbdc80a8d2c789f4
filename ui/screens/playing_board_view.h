// How the playing screen shows its table: puzzle units scaled by the zoom and shifted by the
// pan into window units, with the glide of a flung pan. Both transforms live here.
#pragma once

#include "ui/fling.h"
#include "ui/types.h"

namespace ui::playing {

inline constexpr double kPanMargin = 80;
inline constexpr double kMinZoom = 1;
inline constexpr double kMaxZoom = 4;

struct BoardView {
    double zoom = 1.0;
    double panX = 0, panY = 0;
    Fling panVX, panVY;

    bool zoomed() const { return zoom > 1.001; }
    double toWindowX(double puzzleX) const { return puzzleX * zoom + panX; }
    double toWindowY(double puzzleY) const { return puzzleY * zoom + panY; }
    double toPuzzleX(double windowX) const { return (windowX - panX) / zoom; }
    double toPuzzleY(double windowY) const { return (windowY - panY) / zoom; }

    // The whole table again, unmoved.
    void reset();
    // Changes the zoom by delta within 1..4 and, when it changed, centres the board in the
    // w x h window.
    void zoomStep(double delta, double w, double h, const Rect& board);
    // Zoom z with the table's spot under the window point (x, y) kept there.
    void zoomAbout(double x, double y, double z);
    // Zoom z from the whole, unmoved table about the window point (x, y).
    void zoomFromWhole(double x, double y, double z);
    // The pointer moved the table by (dx, dy) in a frame of dt seconds.
    void drag(double dx, double dy, double dt);
    // One frame of the glide after a fling, if any is left.
    void glide(double dt);
    bool gliding() const { return panVX.gliding() || panVY.gliding(); }
    void stopGlide();
    // Keeps kPanMargin units of the board in the w x h window, and the board unmoved at zoom 1;
    // a clamped direction stops gliding.
    void limitPan(const Rect& board, double w, double h);
};

}  // namespace ui::playing
