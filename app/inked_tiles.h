// Where a frame's cairo layer holds anything: only those parts need uploading and blending,
// and only those need clearing before the next frame, since the rest is transparent already.
#pragma once

#include <cstdint>
#include <vector>

namespace app {

struct PixelRect {
    int x, y, w, h;
};

// Rectangles that together cover every non-zero pixel of w x h premultiplied pixels whose rows
// lie stride pixels apart: tiles of 64 x 64 pixels (cut at the edges) that hold one, merged
// along each row of tiles. A zero pixel is transparent, so blending it changes nothing.
std::vector<PixelRect> inkedTiles(const uint32_t* pixels, int stride, int w, int h);

}  // namespace app
