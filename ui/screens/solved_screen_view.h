// The solved screen's picture viewer without a window: where the picture area lies, how the
// photograph is fitted into it, and how wheel, drag, glide and double-click move the view.
#pragma once

#include <string>

#include "ui/camera.h"
#include "ui/text.h"
#include "ui/types.h"

namespace ui {

struct PictureSize {
    double w = 0;
    double h = 0;
};

// The band below the header that leaves room for the photograph's credit line beneath it
// and 84 units for the continue button at the bottom.
Rect solvedPictureArea(double width, double height, double headerH);

// Where the credit line is centred: in its own band under the picture area, so that a
// zoomed picture never covers it.
double solvedCreditY(const Rect& area);

// "Photo: NAME  ·  CC BY-SA 4.0" for the level's photograph, or empty when none is known.
std::string solvedPhotoCredit(const std::string& levelId);
// How the credit line is written in a window of the given width: 12 px at the least, since
// smaller kanji blur into each other.
TextStyle solvedCreditStyle(double width);

// A photograph of aspect w / h at 96 % of the area's width, or of its height when that is
// the tighter side.
PictureSize fitSolvedPicture(double aspect, const Rect& area);

// Device pixels of the texture width: twice the fitted width so that zooming stays sharp,
// but never more than the photograph has.
int solvedTextureWidth(int imageW, double scale, double fittedW);

// The frame's wheel, pinch, drag, glide and double-click inside area, zooming 1 to 5 times the
// fitted picture.
void stepPictureView(Camera& view, const Input& in, double dt, const Rect& area,
                     const PictureSize& fitted);

// Keeps the picture from leaving the area by more than a quarter of the area's size beyond
// the point where its edge meets the area's edge; a clamped direction stops gliding.
void limitPan(Camera& view, const PictureSize& fitted, const Rect& area);

// Where the picture is shown at the view's zoom and pan.
Rect shownPicture(const Camera& view, const PictureSize& fitted, const Rect& area);

}  // namespace ui
