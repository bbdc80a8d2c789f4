#include "app/pad_pointer.h"

namespace app {

void drawPadPointer(cairo_t* cr, double x, double y) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, 22);
    cairo_line_to(cr, 5.5, 17);
    cairo_line_to(cr, 9.5, 25.5);
    cairo_line_to(cr, 13, 24);
    cairo_line_to(cr, 9, 15.5);
    cairo_line_to(cr, 16, 15.5);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Dark outline around a light face: it shows on the photographs' light and dark parts.
    cairo_set_source_rgba(cr, 0.055, 0.075, 0.125, 1);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgba(cr, 0.96, 0.96, 0.96, 1);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace app
