#include <cairo.h>

#include "core/edges.h"

namespace core {

namespace {

// One side of the outline, from its start corner along `dir` for `len`, knob bulging along
// the outward normal `n` by v x pad x out.
struct Side {
    double sx, sy;
    double dx, dy;
    double nx, ny;
    double len;
};

struct KnobPoint {
    double along;
    double out;
};

// Neck start, curve 1 (two controls, tip), curve 2 (two controls, neck end).
constexpr KnobPoint kKnob[7] = {
    {0.35, 0.0}, {0.3, 0.15}, {0.2, 0.9}, {0.5, 0.9}, {0.8, 0.9}, {0.7, 0.15}, {0.65, 0.0},
};

void traceSide(cairo_t* cr, const Side& s, int v, double pad) {
    auto px = [&](const KnobPoint& k) {
        return s.sx + k.along * s.len * s.dx + k.out * v * pad * s.nx;
    };
    auto py = [&](const KnobPoint& k) {
        return s.sy + k.along * s.len * s.dy + k.out * v * pad * s.ny;
    };
    if (v != 0) {
        cairo_line_to(cr, px(kKnob[0]), py(kKnob[0]));
        cairo_curve_to(cr, px(kKnob[1]), py(kKnob[1]), px(kKnob[2]), py(kKnob[2]), px(kKnob[3]),
                       py(kKnob[3]));
        cairo_curve_to(cr, px(kKnob[4]), py(kKnob[4]), px(kKnob[5]), py(kKnob[5]), px(kKnob[6]),
                       py(kKnob[6]));
    }
    cairo_line_to(cr, s.sx + s.len * s.dx, s.sy + s.len * s.dy);
}

}  // namespace

void buildPiecePath(cairo_t* cr, double w, double h, double pad, const PieceEdges& edges) {
    const double p = pad;
    const double x = pad + w;
    const double y = pad + h;
    cairo_new_path(cr);
    cairo_move_to(cr, p, p);
    traceSide(cr, Side{p, p, 1, 0, 0, -1, w}, edges.top, pad);
    traceSide(cr, Side{x, p, 0, 1, 1, 0, h}, edges.right, pad);
    traceSide(cr, Side{x, y, -1, 0, 0, 1, w}, edges.bottom, pad);
    traceSide(cr, Side{p, y, 0, -1, -1, 0, h}, edges.left, pad);
    cairo_close_path(cr);
}

}  // namespace core
