#include "ui/screens/solved_screen_view.h"

#include <algorithm>
#include <cmath>

#include "core/catalog.h"
#include "core/level_photo.h"
#include "i18n/i18n.h"
#include "platform/outside_text.h"
#include "ui/screens/licenses_screen_data.h"
#include "ui/widgets.h"

namespace ui {

namespace {

constexpr double kButtonBand = 84;
constexpr double kCreditBand = 22;
constexpr double kWheelStep = 1.15;
constexpr double kMaxZoom = 5;
constexpr double kZoomed = 1.001;

// Zoom z, 1 to 5, with the picture's point under the window point (x, y) kept there. The pan
// is measured from the area's centre, so the point is taken from there too.
void zoomAbout(PictureView& v, double x, double y, double z, const Rect& area) {
    z = std::clamp(z, 1.0, kMaxZoom);
    const double px = x - (area.x + area.w / 2);
    const double py = y - (area.y + area.h / 2);
    v.panX = px - (px - v.panX) * z / v.zoom;
    v.panY = py - (py - v.panY) * z / v.zoom;
    v.zoom = z;
}

}  // namespace

Rect solvedPictureArea(double width, double height, double headerH) {
    return {0, headerH, width, height - headerH - kCreditBand - kButtonBand};
}

double solvedCreditY(const Rect& area) {
    return area.y + area.h + kCreditBand / 2;
}

std::string solvedPhotoCredit(const std::string& levelId) {
    const core::Level* level = core::levelById(levelId);
    if (!level) level = core::levelByPhotoId(levelId);
    const PhotoCredit* credit = level ? photoCredit(level->number) : nullptr;
    if (!credit) return "";
    // The name keeps its own direction inside a right-to-left sentence, quotes included.
    const std::string author =
        std::string("\u2068") + platform::shownName(credit->author) + "\u2069";
    // So is the licence: read right to left, "GPL-2.0+" would show as "+GPL-2.0".
    const std::string licence = std::string("\u2066") + credit->licence + "\u2069";
    return i18n::tr("solved.photoBy", {{"author", author}}) + kDotSeparator + licence;
}

TextStyle solvedCreditStyle(double width) {
    return textStyle(12, false, kMutedText, width - 48);
}

PictureSize fitSolvedPicture(double aspect, const Rect& area) {
    PictureSize s;
    s.w = 0.96 * area.w;
    s.h = s.w / aspect;
    if (s.h > 0.96 * area.h) {
        s.h = 0.96 * area.h;
        s.w = aspect * s.h;
    }
    return s;
}

int solvedTextureWidth(int imageW, double scale, double fittedW) {
    return static_cast<int>(
        std::lround(std::min(static_cast<double>(imageW), scale * 2 * fittedW)));
}

void stepPictureView(PictureView& v, const Input& in, double dt, const Rect& area) {
    const bool inside = area.contains(in.mouseX, in.mouseY);
    if (in.wheel != 0 && inside) {
        zoomAbout(v, in.mouseX, in.mouseY, in.wheel > 0 ? v.zoom * kWheelStep : v.zoom / kWheelStep,
                  area);
    }
    // Two fingers hold the picture: it moves with their midpoint and zooms with their spread.
    if (in.zoomFactor != 1 || in.panDX != 0 || in.panDY != 0) {
        v.panVX.stop();
        v.panVY.stop();
        v.panX += in.panDX;
        v.panY += in.panDY;
        zoomAbout(v, in.zoomX, in.zoomY, v.zoom * in.zoomFactor, area);
    }

    if (in.mousePressed) {
        v.panVX.stop();
        v.panVY.stop();
    }
    if (in.mouseDown && inside && v.zoom > kZoomed) {
        v.panX += in.dx;
        v.panY += in.dy;
        v.panVX.track(in.dx, dt);
        v.panVY.track(in.dy, dt);
    } else if (v.zoom > kZoomed && (v.panVX.gliding() || v.panVY.gliding())) {
        v.panX += v.panVX.glide(dt);
        v.panY += v.panVY.glide(dt);
    }

    if (in.doubleClick && inside) {
        v.zoom = v.zoom > kZoomed ? 1.0 : 2.0;
        v.panX = 0;
        v.panY = 0;
    }
    if (v.zoom <= kZoomed) v = PictureView{v.zoom, 0, 0, {}, {}};
}

void limitPan(PictureView& v, const PictureSize& fitted, const Rect& area) {
    const double lx = std::max(0.0, (fitted.w * v.zoom - area.w) / 2 + area.w / 4);
    const double ly = std::max(0.0, (fitted.h * v.zoom - area.h) / 2 + area.h / 4);
    const double x = std::clamp(v.panX, -lx, lx);
    const double y = std::clamp(v.panY, -ly, ly);
    if (std::fabs(x - v.panX) > 0.01) v.panVX.stop();
    if (std::fabs(y - v.panY) > 0.01) v.panVY.stop();
    v.panX = x;
    v.panY = y;
}

Rect shownPicture(const PictureView& v, const PictureSize& fitted, const Rect& area) {
    const double w = fitted.w * v.zoom;
    const double h = fitted.h * v.zoom;
    return {area.x + area.w / 2 - w / 2 + v.panX, area.y + area.h / 2 - h / 2 + v.panY, w, h};
}

}  // namespace ui
