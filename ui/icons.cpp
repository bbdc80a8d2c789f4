/*
 * Draws each icon as a cairo path from its centre and size, so proportions hold at any scale. Line
 * widths and the frame's gap have a lower limit that keeps them visible when the icon is tiny.
 * Functions that change colour, width, caps or joins do so between cairo_save and cairo_restore,
 * so the caller's settings survive. The current path is not part of that saved state, which is why
 * they call cairo_new_path before building their own.
 */
#include "ui/icons.h"

#include <algorithm>
#include <cmath>

#include "ui/draw.h"
#include "ui/widgets.h"

namespace ui {

namespace {

// Fills with the source already set on cr. The fill consumes the path, so calls can follow one
// another, but a path left open before the first one would be filled too.
void fillTriangle(cairo_t* cr, double x1, double y1, double x2, double y2, double x3, double y3) {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_line_to(cr, x3, y3);
    cairo_close_path(cr);
    cairo_fill(cr);
}

}  // namespace

void drawShuffleIcon(cairo_t* cr, double cx, double cy, double size, unsigned color, double alpha) {
    const double h = size / 2;
    const double k = 0.55 * h;
    cairo_save(cr);
    setColor(cr, color, alpha);
    // Below a size of about 14.5 the limit decides: at size 10 the line would be 1.1 wide and
    // becomes 1.6.
    cairo_set_line_width(cr, std::max(0.11 * size, 1.6));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - h, cy - k);
    // Both control points keep the height of their nearer end, so the line leaves and arrives
    // level and crosses over in between. The second curve is its mirror image about cy.
    cairo_curve_to(cr, cx - 0.2 * h, cy - k, cx + 0.2 * h, cy + k, cx + 0.75 * h, cy + k);
    cairo_move_to(cr, cx - h, cy + k);
    cairo_curve_to(cr, cx - 0.2 * h, cy + k, cx + 0.2 * h, cy - k, cx + 0.75 * h, cy - k);
    cairo_stroke(cr);
    for (const double yk : {cy - k, cy + k}) {
        fillTriangle(cr, cx + 0.35 * h, yk - 0.3 * h, cx + 0.8 * h, yk, cx + 0.35 * h,
                     yk + 0.3 * h);
    }
    cairo_restore(cr);
}

void drawTriangleIcon(cairo_t* cr, double cx, double cy, double size, int direction, unsigned color,
                      double alpha) {
    const double h = size / 2;
    // The tip stands h from the centre and the base 0.7 h behind it: at size 20 the triangle is 17
    // long and 20 wide.
    const double a = 0.7 * h;
    cairo_save(cr);
    setColor(cr, color, alpha);
    cairo_new_path(cr);
    switch (direction) {
        case 0:
            fillTriangle(cr, cx, cy - h, cx - h, cy + a, cx + h, cy + a);
            break;
        case 1:
            fillTriangle(cr, cx + h, cy, cx - a, cy - h, cx - a, cy + h);
            break;
        case 2:
            fillTriangle(cr, cx, cy + h, cx - h, cy - a, cx + h, cy - a);
            break;
        default:
            fillTriangle(cr, cx - h, cy, cx + a, cy - h, cx + a, cy + h);
            break;
    }
    cairo_restore(cr);
}

void drawLockIcon(cairo_t* cr, double cx, double cy, double size, unsigned color, double alpha) {
    const Rect body{cx - 0.31 * size, cy - 0.11 * size, 0.62 * size, 0.5 * size};
    cairo_save(cr);
    setColor(cr, color, alpha);
    cairo_set_line_width(cr, std::max(0.1 * size, 1.6));
    cairo_new_path(cr);
    // With y pointing down, the angles from pi to two pi run over the top, giving the upper half
    // circle of the shackle.
    cairo_arc(cr, cx, body.y - 0.02 * size, 0.32 * body.w, M_PI, 2 * M_PI);
    cairo_stroke(cr);
    fillRoundedRect(cr, body, 0.1 * size, color, alpha);
    fillCircle(cr, body.x + body.w / 2, body.y + body.h / 2, 0.075 * size, kInk, alpha);
    cairo_restore(cr);
}

void drawClockIcon(cairo_t* cr, double cx, double cy, double size, unsigned color, double alpha) {
    const double r = 0.42 * size;
    const double width = std::max(0.09 * size, 1.4);
    cairo_save(cr);
    // The hands below set no colour or width, so they are stroked with whatever cr holds after
    // this call.
    strokeCircle(cr, cx, cy, r, width, color, alpha);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - 0.55 * r);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + 0.42 * r, cy + 0.18 * r);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawEyeIcon(cairo_t* cr, double cx, double cy, double size, unsigned color, double alpha) {
    const double h = size / 2;
    const double k = 0.62 * h;
    cairo_save(cr);
    setColor(cr, color, alpha);
    cairo_set_line_width(cr, std::max(0.09 * size, 1.5));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - h, cy);
    // The curve rises to three quarters of k, 0.465 h, which leaves room around the pupil of
    // radius 0.3 h.
    cairo_curve_to(cr, cx - 0.5 * h, cy - k, cx + 0.5 * h, cy - k, cx + h, cy);
    cairo_curve_to(cr, cx + 0.5 * h, cy + k, cx - 0.5 * h, cy + k, cx - h, cy);
    cairo_close_path(cr);
    cairo_stroke(cr);
    fillCircle(cr, cx, cy, 0.3 * h, color, alpha);
    cairo_restore(cr);
}

void drawFrameIcon(cairo_t* cr, double cx, double cy, double size, unsigned color, double alpha) {
    const double h = 0.45 * size;
    const double cell = 2 * h / 3;
    const double gap = std::max(0.05 * size, 1.0);
    cairo_save(cr);
    setColor(cr, color, alpha);
    cairo_new_path(cr);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            if (r == 1 && c == 1) continue;
            // At size 20 a cell is 6 and the gap 1, so the squares are 5 wide, inset by half a
            // gap.
            cairo_rectangle(cr, cx - h + c * cell + gap / 2, cy - h + r * cell + gap / 2,
                            cell - gap, cell - gap);
        }
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawPauseIcon(cairo_t* cr, double cx, double cy, double size, unsigned color, double alpha) {
    const double barW = 0.24 * size;
    const double barH = 0.8 * size;
    const double apart = 0.16 * size;
    // The bars and the space between them make 0.64 of size, centred on cx.
    for (const double x : {cx - apart / 2 - barW, cx + apart / 2}) {
        fillRoundedRect(cr, {x, cy - barH / 2, barW, barH}, 0.06 * size, color, alpha);
    }
}

void drawSpreadIcon(cairo_t* cr, double cx, double cy, double size, unsigned color, double alpha) {
    const double cell = 0.3 * size;
    const double apart = 0.45 * size;
    cairo_save(cr);
    setColor(cr, color, alpha);
    cairo_new_path(cr);
    for (const double dx : {-1.0, 1.0}) {
        for (const double dy : {-1.0, 1.0}) {
            // At size 100 the squares span 15 to 45 on either side of the centre, so the cross,
            // reaching 12, stays clear of them.
            const double x = dx < 0 ? cx - apart : cx + apart - cell;
            const double y = dy < 0 ? cy - apart : cy + apart - cell;
            cairo_rectangle(cr, x, y, cell, cell);
        }
    }
    cairo_fill(cr);
    // A small cross in the middle, where the pieces came apart.
    const double arm = 0.12 * size;
    cairo_set_line_width(cr, std::max(0.07 * size, 1.0));
    cairo_move_to(cr, cx - arm, cy);
    cairo_line_to(cr, cx + arm, cy);
    cairo_move_to(cr, cx, cy - arm);
    cairo_line_to(cr, cx, cy + arm);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace ui
