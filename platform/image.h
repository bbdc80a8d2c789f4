#pragma once

#include <cairo.h>

#include <string>

namespace platform {

// Why an image could not be had; a caller showing the player a message tells them apart.
enum class ImageStatus { Ok, Unreadable, NotJpegOrPng, TooLarge };

struct DecodedImage {
    cairo_surface_t* surface = nullptr;  // owned by the caller; null unless Ok
    ImageStatus status = ImageStatus::Unreadable;
};

// The largest image decoded: a side of at most kMaxImageSide pixels and at most
// kMaxImagePixels in all.
constexpr int kMaxImageSide = 16384;
constexpr long long kMaxImagePixels = 100'000'000;

// Decodes a JPEG or PNG (told by its signature, whatever its name) into an opaque
// CAIRO_FORMAT_RGB24 surface, shrunk to fit maxW x maxH when it is larger (never enlarged; a
// maximum below 1 means no limit). A JPEG goes through decodeJpeg, at the DCT scale that still
// covers the box, within its limits, and a 16-bit PNG through decodeDeepPng; every decode holds its
// share of the decoding budget (platform/decode_budget.h) and one that would not fit in it is
// refused as too large. A failure is told once on standard error as an "[image]" line; the same
// file fails silently, without being read again, until it changes.
DecodedImage decodeImage(const std::string& path, int maxW, int maxH);

// decodeImage's surface: null on failure.
cairo_surface_t* loadImage(const std::string& path, int maxW, int maxH);

// The size a JPEG or PNG's header gives, without decoding it; true when it could be read.
// Says nothing on standard error.
bool imageSize(const std::string& path, int* w, int* h);

// The reason an image would not decode, judged from the file's first bytes only, so it is
// quick however large the file: unreadable, neither JPEG nor PNG, or beyond the bounds above
// or the decoding budget even at its smallest scale (its header's size is then still given). Ok
// when the head shows nothing wrong; a decode may still fail further on. Says nothing on standard
// error.
ImageStatus probeImage(const std::string& path, int* w, int* h);

// Images handed to the decoder since start.
long imageDecodes();

}  // namespace platform
