#pragma once

#include <cairo.h>

#include <string>

namespace platform {

// Decodes a JPEG or PNG into an opaque CAIRO_FORMAT_RGB24 surface owned by the caller, shrunk to
// fit maxW x maxH when it is larger (never enlarged; a maximum below 1 means no limit). Null on
// failure, after an "[image]" message on standard error.
cairo_surface_t* loadImage(const std::string& path, int maxW, int maxH);

// Reads only the header; true when the size could be determined.
bool imageSize(const std::string& path, int* w, int* h);

}  // namespace platform
