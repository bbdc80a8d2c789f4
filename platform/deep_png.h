// 16-bit PNGs read row by row and shrunk as the rows come, since stb_image would hold their
// rows and pixels at sixteen bytes a pixel at once.
#pragma once

#include <string>
#include <vector>

#include "platform/image_file.h"

namespace platform {

// Whether decodeDeepPng reads a PNG of this header: 16 bits a sample, grey or RGB with or
// without alpha, not interlaced.
bool isDeepPng(const PngHeader& header);

// The box reduction decodeDeepPng takes for a w x h picture whose long side must still reach
// minLongSide: the largest whole factor that keeps it; 1 below 1.
int deepPngFactor(int w, int h, int minLongSide);

// What decodeDeepPng holds at most at that factor: two rows, the sums of one output row and
// the output.
int64_t deepPngBytes(const PngHeader& header, int factor);

// The PNG in bytes (isDeepPng) as packed 8-bit R, G, B rows, each output pixel the truncated
// mean of a factor x factor block (smaller at the right and bottom edges), so its size is the
// picture's divided by factor, rounded up. Alpha is dropped, as stb_image drops it. False with
// the reason (German, for a console line) when the data is damaged or ends early.
bool decodeDeepPng(const std::vector<unsigned char>& bytes, int factor,
                   std::vector<unsigned char>* rgb, int* w, int* h, std::string* reason);

}  // namespace platform
