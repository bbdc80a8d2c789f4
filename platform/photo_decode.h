// decodePhoto on bytes already read and checked, for an import that also hashes them.
#pragma once

#include <cairo.h>

#include <vector>

#include "platform/image.h"

namespace platform {

// decodePhoto's work on the checked bytes of a JPEG or PNG (readCheckedImage), which it lets
// go of once they are decoded. It holds its share of the decoding budget while it runs, and
// refuses as too large a picture that would not fit in it.
cairo_surface_t* decodePhotoBytes(std::vector<unsigned char>&& bytes, int maxSide,
                                  ImageStatus* status);

}  // namespace platform
