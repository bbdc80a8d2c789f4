// Small vector icons centred on (cx, cy) and scaled by size.
#pragma once

#include <cairo.h>

namespace ui {

void drawShuffleIcon(cairo_t* cr, double cx, double cy, double size, unsigned color, double alpha);
// direction: 0 up, 1 right, 2 down, anything else left.
void drawTriangleIcon(cairo_t* cr, double cx, double cy, double size, int direction, unsigned color,
                      double alpha);
void drawLockIcon(cairo_t* cr, double cx, double cy, double size, unsigned color, double alpha);
void drawClockIcon(cairo_t* cr, double cx, double cy, double size, unsigned color, double alpha);
void drawEyeIcon(cairo_t* cr, double cx, double cy, double size, unsigned color, double alpha);
// A square frame of pieces with an empty middle: the edge pieces.
void drawFrameIcon(cairo_t* cr, double cx, double cy, double size, unsigned color, double alpha);
void drawPauseIcon(cairo_t* cr, double cx, double cy, double size, unsigned color, double alpha);
// Four pieces drawn apart from the middle, with arrows between them: laid out apart.
void drawSpreadIcon(cairo_t* cr, double cx, double cy, double size, unsigned color, double alpha);

}  // namespace ui
