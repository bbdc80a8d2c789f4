/*
 * Moves and scales a view by changing zoom and pan, where window = content * zoom + pan on each
 * axis. Input arrives through drag, followFingers or zoomAbout, and glide carries a flung pan on.
 * The keep methods then limit the pan for the current zoom, so they belong after whatever changed
 * it.
 */
#include "ui/camera.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double kHomeTolerance = 0.001;

// The pan range along one axis that keeps `margin` of content [start, start + size] in a
// window [from, from + length] at zoom z.
void sightRange(double start, double size, double from, double length, double margin, double z,
                double& lo, double& hi) {
    // At lo the content's far edge is margin inside the window's near edge, at hi the reverse.
    // Content 0..100 in a window 0..200 with margin 20 at zoom 1 may pan from -80 to 180.
    lo = from + margin - (start + size) * z;
    hi = from + length - margin - start * z;
}

// The pan range along one axis that lets the content's edges come no further into the window
// than share of its length past where they meet its edges.
void filledRange(double start, double size, double from, double length, double share, double z,
                 double& lo, double& hi) {
    const double centred = from + (length - size * z) / 2 - start * z;
    // Never negative, so lo <= hi holds for the clamp; content too small to have any spare stays
    // centred.
    const double spare = std::max(0.0, (size * z - length) / 2 + share * length);
    lo = centred - spare;
    hi = centred + spare;
}

}  // namespace

bool Camera::atHome() const {
    return std::abs(zoom - 1) < kHomeTolerance && std::abs(panX) < 0.01 && std::abs(panY) < 0.01;
}

void Camera::reset() {
    zoom = 1;
    panX = 0;
    panY = 0;
    stopGlide();
}

void Camera::zoomAbout(double x, double y, double z) {
    // Both pans need the old zoom, so zoom is set last. About x = 100, going from 1 to 2 with no
    // pan gives 100 - 200 = -100.
    panX = x - (x - panX) * z / zoom;
    panY = y - (y - panY) * z / zoom;
    zoom = z;
}

double Camera::wheelZoom(double steps, double lo, double hi) const {
    return std::clamp(zoom * std::pow(kWheelZoomStep, steps), lo, hi);
}

void Camera::centre(const Rect& content, const Rect& window, double z) {
    zoom = z;
    panX = window.x + window.w / 2 - (content.x + content.w / 2) * z;
    panY = window.y + window.h / 2 - (content.y + content.h / 2) * z;
    stopGlide();
}

void Camera::followFingers(const Input& in, double lo, double hi) {
    // Without this return, stopGlide would end a fling in the next frame without a pinch.
    if (in.zoomFactor == 1 && in.panDX == 0 && in.panDY == 0) return;
    stopGlide();
    panX += in.panDX;
    panY += in.panDY;
    zoomAbout(in.zoomX, in.zoomY, std::clamp(zoom * in.zoomFactor, lo, hi));
}

void Camera::drag(double dx, double dy, double dt) {
    panX += dx;
    panY += dy;
    panVX.track(dx, dt);
    panVY.track(dy, dt);
}

void Camera::glide(double dt) {
    if (!gliding()) return;
    panX += panVX.glide(dt);
    panY += panVY.glide(dt);
}

void Camera::stopGlide() {
    panVX.stop();
    panVY.stop();
}

void Camera::clampPan(double x, double y) {
    // Only a real correction stops an axis; the other one glides on.
    if (std::abs(x - panX) > 0.01) panVX.stop();
    if (std::abs(y - panY) > 0.01) panVY.stop();
    panX = x;
    panY = y;
}

void Camera::keepInSight(const Rect& content, const Rect& window, double margin) {
    double xl = 0, xh = 0, yl = 0, yh = 0;
    sightRange(content.x, content.w, window.x, window.w, margin, zoom, xl, xh);
    sightRange(content.y, content.h, window.y, window.h, margin, zoom, yl, yh);
    // When twice the margin exceeds window plus content, xl passes xh; std::clamp needs ordered
    // bounds, so the pan is held at xl.
    clampPan(std::clamp(panX, xl, std::max(xl, xh)), std::clamp(panY, yl, std::max(yl, yh)));
}

void Camera::keepFilled(const Rect& content, const Rect& window, double share) {
    double xl = 0, xh = 0, yl = 0, yh = 0;
    filledRange(content.x, content.w, window.x, window.w, share, zoom, xl, xh);
    filledRange(content.y, content.h, window.y, window.h, share, zoom, yl, yh);
    clampPan(std::clamp(panX, xl, xh), std::clamp(panY, yl, yh));
}

}  // namespace ui
