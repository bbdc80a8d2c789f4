// The application icon at 48 × 48 pixels, a PNG file built into the executable
// (packaging/icons/48x48), so the window has it wherever the game was installed.
#pragma once

#include <cstddef>

namespace app {

extern const unsigned char kWindowIconPng[];
extern const size_t kWindowIconPngSize;

}  // namespace app
