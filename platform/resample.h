// Resizing RGB24 surfaces with a chosen filter, one axis after the other.
#pragma once

#include <cairo.h>

namespace platform {

struct ResampleFilter {
    enum Kind {
        Area,      // each output pixel the mean of the source area it covers: for shrinking
        Gaussian,  // a Gaussian bell of sigma source pixels (widened as much as it shrinks)
    };
    Kind kind = Area;
    double sigma = 0.5;
};

// A new RGB24 surface of w x h made from src with the filter; the picture's edges repeat
// outwards. Null when w or h is below 1 or there is no memory. src is kept.
cairo_surface_t* resampled(cairo_surface_t* src, int w, int h, ResampleFilter filter);

// The size w x h takes when fitted into a square of side `side`, keeping its aspect ratio and
// never below one pixel; a picture already inside, or a side below 1, keeps its size.
void fitInto(int side, int* w, int* h);

}  // namespace platform
