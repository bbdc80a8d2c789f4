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

// Everything short of decoding: the bounded read, the signature, the header's size and the
// least memory its decode takes, so a decoder only ever sees a JPEG or PNG within the bounds
// and the decoding budget, and the very bytes checked.
CheckedImage readCheckedImage(const std::string& path);

// readCheckedImage's judgement from the file's first bytes only, without its bytes: the size
// may be left unknown (0 x 0) when the header lies further on.
CheckedImage probeImageFile(const std::string& path);

bool isJpeg(const std::vector<unsigned char>& bytes);

// A PNG's header chunk.
struct PngHeader {
    int width = 0;
    int height = 0;
    int bitDepth = 8;    // 1, 2, 4, 8 or 16 bits a sample
    int colourType = 2;  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
    bool interlaced = false;
};

// The header of the PNG in bytes; false when they hold none.
bool readPngHeader(const std::vector<unsigned char>& bytes, PngHeader* out);

// The image within the bounds, as a side and pixel count it may be decoded at.
bool withinImageBounds(int w, int h);

// stb_image's pixels: rows of packed R, G, B bytes, freed with it.
struct StbPixels {
    StbPixels() = default;
    ~StbPixels();
    StbPixels(const StbPixels&) = delete;
    StbPixels& operator=(const StbPixels&) = delete;
    unsigned char* rgb = nullptr;
    int w = 0;
    int h = 0;
};

// Decodes checked bytes with stb_image, letting go of the bytes as soon as they are decoded;
// false with the reason in *reason on failure. Counts as a decode.
bool decodeWithStb(std::vector<unsigned char>&& bytes, StbPixels* out, std::string* reason);

// Tells imageDecodes that another image reached a decoder.
void countDecode();

}  // namespace platform
