// Vector drawing on cairo contexts: colours, rectangles, circles, lines and soft shadows.
// Colours are 0xRRGGBB with a separate alpha in 0..1. Every operation leaves the source,
// line width and path as it set them, except softShadowFromPath.
#pragma once

#include <cairo.h>

#include "ui/text.h"
#include "ui/types.h"

namespace ui {

void setColor(cairo_t* cr, unsigned color, double alpha);
void fillRect(cairo_t* cr, const Rect& r, unsigned color, double alpha);
// Adds a closed sub-path; the radius is clamped to half the shorter side.
void roundedRectPath(cairo_t* cr, const Rect& r, double radius);
void fillRoundedRect(cairo_t* cr, const Rect& r, double radius, unsigned color, double alpha);
void strokeRoundedRect(cairo_t* cr, const Rect& r, double radius, double lineWidth, unsigned color,
                       double alpha);
void fillCircle(cairo_t* cr, double cx, double cy, double r, unsigned color, double alpha);
void strokeCircle(cairo_t* cr, double cx, double cy, double r, double lineWidth, unsigned color,
                  double alpha);
void drawLine(cairo_t* cr, double x1, double y1, double x2, double y2, double width, unsigned color,
              double alpha);
// Paints image scaled to cover the w x h rectangle at the origin, centred, and cut off where
// it overhangs.
void paintCovering(cairo_t* cr, cairo_surface_t* image, double w, double h);
// Paints a shadow of the current path offset by (dx, dy) that fades out over blur units;
// the current path is unchanged afterwards.
void softShadowFromPath(cairo_t* cr, double dx, double dy, double blur, unsigned color,
                        double alpha);

}  // namespace ui
