// What decodeImage and decodePhoto share: the checked read of an image file, the decoder for
// PNG and the count of decodes.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "platform/image.h"

namespace platform {

// A file's bytes and the size its header gives, or why they cannot be decoded.
struct CheckedImage {
    ImageStatus status = ImageStatus::Unreadable;
    std::string reason;  // German, for a console line; empty for NotJpegOrPng
    std::vector<unsigned char> bytes;
    int w = 0;  // also set when TooLarge
    int h = 0;
};

// Everything short of decoding: the bounded read, the signature and the header's size, so a
// decoder only ever sees a JPEG or PNG within the bounds, and the very bytes checked.
CheckedImage readCheckedImage(const std::string& path);

bool isJpeg(const std::vector<unsigned char>& bytes);

// The image within the bounds, as a side and pixel count it may be decoded at.
bool withinImageBounds(int w, int h);

// Decodes checked bytes with stb_image into an RGB24 surface shrunk into maxW x maxH (below 1:
// no limit), letting go of the bytes as soon as they are decoded. Null on failure, with the
// reason in *reason. Counts as a decode.
cairo_surface_t* decodeWithStb(std::vector<unsigned char>&& bytes, int maxW, int maxH,
                               std::string* reason);

// Tells imageDecodes that another image reached a decoder.
void countDecode();

}  // namespace platform
