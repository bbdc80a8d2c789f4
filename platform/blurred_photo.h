// The blurred variant of a photograph, made as tools/make-levels.sh makes the levels' ones.
#pragma once

#include <cairo.h>

namespace platform {

// A new RGB24 surface of src's size fitted into maxSide x maxSide: src shrunk to fit 48 x 48,
// blurred (sigma 1.5) and brought back up smoothly, so the subject stays guessable by its
// colours and shapes while its details are gone. Null when there is no memory. src is kept.
cairo_surface_t* blurredPhoto(cairo_surface_t* src, int maxSide);

}  // namespace platform
