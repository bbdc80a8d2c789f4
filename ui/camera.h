// The one pan and zoom of a view: content units (where the content lies at 100 %) scaled by
// the zoom and shifted by the pan into window units, with the glide of a flung pan. The playing
// table and the solved picture both look through one.
#pragma once

#include "ui/fling.h"
#include "ui/types.h"

namespace ui {

// One wheel notch zooms by this factor.
inline constexpr double kWheelZoomStep = 1.15;

struct Camera {
    double zoom = 1.0;
    double panX = 0, panY = 0;
    Fling panVX, panVY;

    // Whether the view is at 100 %, where the content lies as laid out.
    bool atHome() const;
    double toWindowX(double contentX) const { return contentX * zoom + panX; }
    double toWindowY(double contentY) const { return contentY * zoom + panY; }
    double toContentX(double windowX) const { return (windowX - panX) / zoom; }
    double toContentY(double windowY) const { return (windowY - panY) / zoom; }

    // 100 %, unmoved.
    void reset();
    // Zoom z with the content's spot under the window point (x, y) kept there.
    void zoomAbout(double x, double y, double z);
    // The zoom one wheel step of `steps` notches away, within lo..hi.
    double wheelZoom(double steps, double lo, double hi) const;
    // Zoom z with the content rect centred in the window rect.
    void centre(const Rect& content, const Rect& window, double z);
    // Two fingers hold the content: it moves with their midpoint and zooms with their spread,
    // within lo..hi; a glide left from an earlier fling stops. Nothing without a pinch.
    void followFingers(const Input& in, double lo, double hi);
    // The pointer moved the view by (dx, dy) in a frame of dt seconds.
    void drag(double dx, double dy, double dt);
    // One frame of the glide after a fling, if any is left.
    void glide(double dt);
    bool gliding() const { return panVX.gliding() || panVY.gliding(); }
    void stopGlide();
    // Keeps at least margin window units of the content inside the window; a clamped
    // direction stops gliding.
    void keepInSight(const Rect& content, const Rect& window, double margin);
    // Lets the content's edges come no further into the window than `share` of its size past
    // where they meet the window's edges; a clamped direction stops gliding.
    void keepFilled(const Rect& content, const Rect& window, double share);

  private:
    void clampPan(double x, double y);
};

}  // namespace ui
