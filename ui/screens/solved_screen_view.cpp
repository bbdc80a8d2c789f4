/*
 * Works out where the solved picture lies and how input moves it, as plain numbers without
 * drawing. The window size gives the area, the aspect gives the fitted size, and homeOf joins the
 * two into the rectangle from which centring, pan limits and the shown position are all derived.
 * Zoom and pan live in the caller's Camera between frames: stepPictureView changes them, limitPan
 * clamps them and shownPicture maps the home rectangle through them.
 */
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
constexpr double kMaxZoom = 5;
constexpr double kZoomed = 0.001;
// How far past its edge a zoomed picture may be pulled, as a share of the area.
constexpr double kOverhang = 0.25;

// The fitted picture centred in the area, where it lies at 100 %.
Rect homeOf(const PictureSize& fitted, const Rect& area) {
    return {area.x + (area.w - fitted.w) / 2, area.y + (area.h - fitted.h) / 2, fitted.w, fitted.h};
}

}  // namespace

Rect solvedPictureArea(double width, double height, double headerH) {
    // A window 800 high with a header of 60 leaves 800 - 60 - 22 - 84 = 634 for the picture.
    return {0, headerH, width, height - headerH - kCreditBand - kButtonBand};
}

double solvedCreditY(const Rect& area) {
    return area.y + area.h + kCreditBand / 2;
}

std::string solvedPhotoCredit(const std::string& levelId) {
    const core::Level* level = core::levelById(levelId);
    // The id is tried as a level's first and then as a photograph's; the credit itself is looked
    // up by level number.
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
    // In an area of 1000 x 500, aspect 1.5 first gives 960 x 640; 640 exceeds 480, so the size
    // becomes 720 x 480.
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

void stepPictureView(Camera& v, const Input& in, double dt, const Rect& area,
                     const PictureSize& fitted) {
    const bool inside = area.contains(in.mouseX, in.mouseY);
    if (in.wheel != 0 && inside) {
        // Only the wheel's sign counts, so a frame makes one zoom step however far the wheel
        // turned.
        v.zoomAbout(in.mouseX, in.mouseY, v.wheelZoom(in.wheel > 0 ? 1 : -1, 1.0, kMaxZoom));
    }
    v.followFingers(in, 1.0, kMaxZoom);
    if (in.mousePressed) v.stopGlide();
    // A drag needs the pointer inside the area; with the button held outside it, the view takes
    // the glide branch instead.
    if (in.mouseDown && inside && !v.atHome()) {
        v.drag(in.dx, in.dy, dt);
    } else if (!v.atHome()) {
        v.glide(dt);
    }
    if (in.doubleClick && inside) {
        if (v.zoom > 1 + kZoomed) {
            v.reset();
        } else {
            v.centre(homeOf(fitted, area), area, 2.0);
        }
    }
    // Comes last so that a zoom left just above 1, such as 1.0005, by any of the steps before ends
    // exactly at home.
    if (v.zoom < 1 + kZoomed) v.reset();
}

void limitPan(Camera& v, const PictureSize& fitted, const Rect& area) {
    v.keepFilled(homeOf(fitted, area), area, kOverhang);
}

Rect shownPicture(const Camera& v, const PictureSize& fitted, const Rect& area) {
    const Rect home = homeOf(fitted, area);
    return {v.toWindowX(home.x), v.toWindowY(home.y), home.w * v.zoom, home.h * v.zoom};
}

}  // namespace ui
