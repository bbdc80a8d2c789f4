// Photographs made in the test: pictures with known colours, JPEGs with an EXIF block, and
// JPEGs in colour spaces the game's own encoder never writes.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

namespace photo_fixtures {

using Rgb = uint32_t;  // 0xRRGGBB

constexpr Rgb kRed = 0xFF0000;
constexpr Rgb kGreen = 0x00FF00;
constexpr Rgb kBlue = 0x0000FF;
constexpr Rgb kWhite = 0xFFFFFF;

// A w x h RGB24 surface in four quadrants: red top left, green top right, blue bottom left,
// white bottom right.
cairo_surface_t* quadrants(int w, int h);

cairo_surface_t* solid(int w, int h, Rgb colour);

// A w x h RGB24 surface with smooth gradients and fine detail, like a photograph.
cairo_surface_t* photoLike(int w, int h);

// The surface as a JPEG at full colour resolution.
std::string jpegOf(cairo_surface_t* s, int quality = 95);

// The surface as a progressive JPEG in libjpeg's usual ten scans, its colour at full
// resolution (lumaSampling 1) or at half resolution both ways (2).
std::string progressiveJpegOf(cairo_surface_t* s, int lumaSampling);

// The surface as a valid progressive JPEG of some two thousand scans, one bit of one
// coefficient each.
std::string manyScanJpeg(cairo_surface_t* s);

// The start-of-scan markers in a JPEG.
int scanCount(const std::string& jpeg);

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Big-endian bytes, as PNG and JPEG headers write numbers.
std::string be16(uint32_t v);
std::string be32(uint32_t v);

// One PNG chunk: length, type, data and the CRC over type and data.
std::string pngChunk(const std::string& type, const std::string& data);

// The JPEG with its frame header claiming w x h; its scans still hold the old picture, which
// the decoder pads with empty blocks.
std::string withFrameSize(const std::string& jpeg, int w, int h);

// The payload of an APP1 segment: "Exif\0\0", a TIFF header in the given byte order and IFD0
// with one Orientation entry.
std::string exifPayload(int orientation, bool littleEndian);

// The JPEG with an APP1 segment holding payload right after its start marker.
std::string withApp1(const std::string& jpeg, const std::string& payload);

// A one-colour JPEG stored as CMYK with Adobe's inverted inks, or as a single grey channel.
std::string cmykJpeg(int w, int h, const uint8_t ink[4]);
std::string greyJpeg(int w, int h, uint8_t grey);

// The chroma subsampling of a JPEG's first component: 1 for 4:4:4, 2 for 4:2:0; 0 when the
// bytes are no JPEG.
int lumaSampling(const std::string& jpeg);

// The colour of one pixel, and whether it is within `slack` of want in every channel.
Rgb pixelAt(cairo_surface_t* s, int x, int y);
bool near(Rgb got, Rgb want, int slack = 40);

}  // namespace photo_fixtures
