// The EXIF orientation of a photograph and turning its pixels upright by it.
#pragma once

#include <cairo.h>

#include <cstddef>

namespace platform {

// The orientation tag (1 to 8) of IFD0 in the payload of a JPEG's APP1 segment ("Exif\0\0" and
// a TIFF structure in either byte order). 1, upright, when the payload is no EXIF block, has no
// such tag, holds a value outside 1 to 8 or points outside itself.
int exifOrientation(const unsigned char* payload, size_t size);

// A new RGB24 surface with the pixels of src as the orientation says they are seen: mirrored,
// turned or both; sides swap for 5 to 8. Null when there is no memory for it. src is kept.
cairo_surface_t* orientedCopy(cairo_surface_t* src, int orientation);

}  // namespace platform
