// One budget of memory for every decode of a picture, whichever path asks (a level's
// photograph, a thumbnail, an import, a stored copy): a decode holds what it may take at most
// while it runs, waits while that does not fit beside the decodes under way, and is refused
// from the file's headers when it would not fit even alone.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/image_file.h"
#include "platform/jpeg_layout.h"

namespace platform {

// About the decode of a 100-megapixel progressive JPEG for a thumbnail, or a 24-megapixel one
// in full, with room for the result.
constexpr int64_t kDecodeBudgetBytes = int64_t{400} << 20;

// What libjpeg takes at most for a file of this layout decoded at 1/scaleDenom, the output
// surface included.
int64_t jpegDecoderBytes(const JpegLayout& layout, int scaleDenom);

// What stb_image takes at most for a PNG with this header and of fileBytes, beside the bytes,
// to give packed 8-bit RGB: every buffer it holds at once, 16 bytes a pixel for 16-bit RGBA,
// which is why those are read by decodeDeepPng unless interlaced.
int64_t pngDecoderBytes(const PngHeader& header, int64_t fileBytes);

// The most a decode of checked bytes (readCheckedImage) takes when its result is fitted into
// maxW x maxH (a side below 1: full size): the bytes, the decoder's share at the scale the
// result needs, and the result with one copy of it (shrunk, or turned upright).
int64_t decodeCost(const std::vector<unsigned char>& bytes, int maxW, int maxH);

// The "zu groß" reason of a decode over the budget, for a console line.
std::string overBudget(int64_t bytes);

// The decodes under way and the ones waiting for room: the record of the budget.
struct DecodeBudget {
    std::mutex mutex;
    std::condition_variable freed;
    int64_t held = 0;
    int waiting = 0;
};

// Bytes of the budget held while it lives. Waits until they fit beside the decodes under way;
// refused at once, without waiting, when they exceed the whole budget.
class DecodeMemory {
  public:
    explicit DecodeMemory(int64_t bytes);
    ~DecodeMemory();
    DecodeMemory(const DecodeMemory&) = delete;
    DecodeMemory& operator=(const DecodeMemory&) = delete;

    bool granted() const { return budget_ != nullptr; }

  private:
    int64_t bytes_;
    DecodeBudget* budget_ = nullptr;
};

// Decodes waiting for room in the budget now.
int decodesWaiting();

}  // namespace platform
