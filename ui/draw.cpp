/*
 * Paints shapes, images and soft shadows on a cairo context in the caller's coordinates. The fill
 * and stroke helpers build a path, set the colour and paint with a call that clears the path, so a
 * path left pending by the caller is painted along and lost. roundedRectPath and
 * softShadowFromPath leave a path behind instead, which lets a caller cast a shadow first and then
 * fill the same outline.
 */
#include "ui/draw.h"

#include <algorithm>
#include <cmath>

namespace ui {

void setColor(cairo_t* cr, unsigned color, double alpha) {
    // 0x336699 becomes 0.2, 0.4, 0.6: each byte is shifted down, masked and divided by 255.
    cairo_set_source_rgba(cr, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                          (color & 0xFF) / 255.0, alpha);
}

void fillRect(cairo_t* cr, const Rect& r, unsigned color, double alpha) {
    setColor(cr, color, alpha);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_fill(cr);
}

void roundedRectPath(cairo_t* cr, const Rect& r, double radius) {
    // A 40 x 20 rectangle with radius 15 gets 10, so its short sides become half circles.
    const double k = std::min(std::min(r.w, r.h) * 0.5, radius);
    // Without a new sub-path, the first arc would be joined by a line to the caller's current
    // point. The straight sides come from cairo_arc joining each arc to the one before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, r.x + r.w - k, r.y + k, k, -M_PI / 2, 0);
    cairo_arc(cr, r.x + r.w - k, r.y + r.h - k, k, 0, M_PI / 2);
    cairo_arc(cr, r.x + k, r.y + r.h - k, k, M_PI / 2, M_PI);
    cairo_arc(cr, r.x + k, r.y + k, k, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void fillRoundedRect(cairo_t* cr, const Rect& r, double radius, unsigned color, double alpha) {
    roundedRectPath(cr, r, radius);
    setColor(cr, color, alpha);
    cairo_fill(cr);
}

void strokeRoundedRect(cairo_t* cr, const Rect& r, double radius, double lineWidth, unsigned color,
                       double alpha) {
    roundedRectPath(cr, r, radius);
    setColor(cr, color, alpha);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

void fillCircle(cairo_t* cr, double cx, double cy, double r, unsigned color, double alpha) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setColor(cr, color, alpha);
    cairo_fill(cr);
}

void strokeCircle(cairo_t* cr, double cx, double cy, double r, double lineWidth, unsigned color,
                  double alpha) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setColor(cr, color, alpha);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

void drawLine(cairo_t* cr, double x1, double y1, double x2, double y2, double width, unsigned color,
              double alpha) {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    setColor(cr, color, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_stroke(cr);
}

void softShadowFromPath(cairo_t* cr, double dx, double dy, double blur, unsigned color,
                        double alpha) {
    // The copy holds user coordinates, so appending it after the translation below yields the
    // shifted outline.
    cairo_path_t* path = cairo_copy_path(cr);
    const int n = std::max(2, static_cast<int>(blur));
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    // Each layer is wider and fainter than the one after it, so the edge fades over the blur
    // while the inside adds up to the full alpha.
    for (int i = n; i >= 1; --i) {
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        setColor(cr, color, alpha / n);
        // Half of a stroke lies outside the path: with blur 8, n is 8 and the layers reach 8, 7,
        // down to 1 units beyond it.
        cairo_set_line_width(cr, i * 2 * blur / n);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
}

void paintCovering(cairo_t* cr, cairo_surface_t* image, double w, double h) {
    const double iw = cairo_image_surface_get_width(image);
    const double ih = cairo_image_surface_get_height(image);
    if (iw < 1 || ih < 1) return;
    // The larger ratio covers both sides: a 200 x 100 image on 100 x 100 gets k = 1 and an x
    // offset of -50, losing 50 at each side.
    const double k = std::max(h / ih, w / iw);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    cairo_translate(cr, (w - iw * k) / 2, (h - ih * k) / 2);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace ui
