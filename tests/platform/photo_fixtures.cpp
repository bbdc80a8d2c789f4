/*
 * Draws small cairo pictures and turns them into JPEG bytes, edits such bytes to give them odd
 * headers, builds PNG chunks, and reads pixels and headers back so a test can judge a result.
 * Pictures are drawn through fill; JPEGs in layouts of other programs go through encodeRaw, where
 * a tune callback picks sampling and scans. The byte-level helpers then work on a finished JPEG
 * string. No state is kept between calls, and whoever asks for a surface must destroy it.
 */
#include "tests/platform/photo_fixtures.h"

#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "platform/jpeg_codec.h"

namespace photo_fixtures {

namespace {

template <typename Colour>
void fill(cairo_surface_t* s, Colour colour) {
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride)[x] =
                colour(x, y, w, h);
    // Cairo has to be told that its memory was written directly, or it may go on using what it
    // cached of the old content.
    cairo_surface_mark_dirty(s);
}

std::string le16(unsigned v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

// A test-side libjpeg encoder for the colour spaces given, so the decoder meets files as
// other programs write them; tune, when given, sets the sampling or scans after the defaults.
std::string encodeRaw(int w, int h, J_COLOR_SPACE space, int components,
                      const std::vector<uint8_t>& pixels,
                      void (*tune)(jpeg_compress_struct*) = nullptr) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one with malloc and enlarges it as needed. bytes and
    // size are final only after jpeg_finish_compress, and the buffer outlives
    // jpeg_destroy_compress, so it is freed by hand below.
    jpeg_mem_dest(&cinfo, &bytes, &size);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    // The defaults follow from in_color_space, so that is set first; they also reset the sampling
    // and the scan script, so tune has to run after them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    if (tune) tune(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(pixels.data()) +
                       static_cast<size_t>(cinfo.next_scanline) * w * components;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::string out(reinterpret_cast<const char*>(bytes), size);
    std::free(bytes);
    return out;
}

std::vector<uint8_t> rgbOf(cairo_surface_t* s) {
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    std::vector<uint8_t> rgb;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb c = pixelAt(s, x, y);
            rgb.insert(rgb.end(), {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                                   static_cast<uint8_t>(c)});
        }
    return rgb;
}

// Component 0 is luma. By default libjpeg gives it 2x2 samples against 1x1 for the chroma; 1x1
// here puts all three at the same resolution.
void fullColour(jpeg_compress_struct* cinfo) {
    cinfo->comp_info[0].h_samp_factor = 1;
    cinfo->comp_info[0].v_samp_factor = 1;
}

void tenScans(jpeg_compress_struct* cinfo) {
    fullColour(cinfo);
    jpeg_simple_progression(cinfo);
}

void tenScansHalfColour(jpeg_compress_struct* cinfo) {
    cinfo->comp_info[0].h_samp_factor = 2;
    cinfo->comp_info[0].v_samp_factor = 2;
    jpeg_simple_progression(cinfo);
}

// The longest script libjpeg's encoder accepts: every coefficient of every component in a
// scan of its own, then refined one bit at a time from the coarsest approximation it allows.
void everyBitAScan(jpeg_compress_struct* cinfo) {
    constexpr int kCoarsest = 10;
    constexpr int kComponents = 3;
    // One coarse scan and ten refinements make 11 scans per target. The targets are one joint DC
    // and 63 AC coefficients in each of 3 components, so 11 * (1 + 3 * 63) = 2090.
    constexpr int kCount = (kCoarsest + 1) * (1 + kComponents * (DCTSIZE2 - 1));
    // The encoder reads the script after this function has returned, and cinfo only points to it;
    // the permanent pool keeps it until jpeg_destroy_compress.
    auto* scans = static_cast<jpeg_scan_info*>((*cinfo->mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, kCount * sizeof(jpeg_scan_info)));
    int n = 0;
    auto add = [&](int components, int first, int coefficient, int ah, int al) {
        jpeg_scan_info& scan = scans[n++];
        scan.comps_in_scan = components;
        for (int c = 0; c < components; ++c) scan.component_index[c] = first + c;
        scan.Ss = coefficient;
        scan.Se = coefficient;
        scan.Ah = ah;
        scan.Al = al;
    };
    auto refined = [&](int components, int first, int coefficient) {
        add(components, first, coefficient, 0, kCoarsest);
        // Each refinement has to start at the bit where the scan before it stopped: (Ah, Al) runs
        // (0, 10), (10, 9) and so on down to (1, 0).
        for (int bit = kCoarsest; bit > 0; --bit) add(components, first, coefficient, bit, bit - 1);
    };
    // DC goes first because libjpeg refuses an AC scan of a component whose DC has not been sent.
    // An AC scan may hold just one component, hence the loop over them.
    refined(kComponents, 0, 0);  // the DC coefficients of all components together
    for (int c = 0; c < kComponents; ++c)
        for (int k = 1; k < DCTSIZE2; ++k) refined(1, c, k);
    cinfo->scan_info = scans;
    cinfo->num_scans = n;
}

}  // namespace

cairo_surface_t* quadrants(int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    fill(s, [](int x, int y, int w, int h) {
        // In odd sizes the middle column and row go right and down: with w = 5, w / 2 is 2, so
        // columns 0 and 1 are left and 2 to 4 right.
        const bool right = x >= w / 2;
        const bool bottom = y >= h / 2;
        return bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
    });
    return s;
}

cairo_surface_t* solid(int w, int h, Rgb colour) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    fill(s, [colour](int, int, int, int) { return colour; });
    return s;
}

cairo_surface_t* photoLike(int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    fill(s, [](int x, int y, int w, int h) {
        const double u = static_cast<double>(x) / w;
        const double v = static_cast<double>(y) / h;
        // Sky, hills and a texture of leaves: broad gradients with detail a few pixels wide.
        const double leaves =
            0.5 + 0.5 * std::sin(x * 0.9 + 3 * std::sin(y * 0.13)) * std::cos(y * 0.7 + x * 0.05);
        // leaves lies between 0 and 1 and u and v stay below 1, so red is under 230, green under
        // 250 and blue at most 240. The clamp in c matters only if these factors are raised.
        const int r = static_cast<int>(60 + 120 * v + 50 * leaves * v);
        const int g = static_cast<int>(90 + 100 * (1 - v) * u + 60 * leaves);
        const int b = static_cast<int>(200 * (1 - v) + 40 * leaves);
        auto c = [](int n) { return static_cast<Rgb>(n < 0 ? 0 : n > 255 ? 255 : n); };
        return c(r) << 16 | c(g) << 8 | c(b);
    });
    return s;
}

std::string jpegOf(cairo_surface_t* s, int quality) {
    std::string out;
    if (!platform::encodeJpeg(s, quality, platform::ChromaSampling::Full, &out))
        throw std::runtime_error("the fixture could not be encoded");
    return out;
}

std::string progressiveJpegOf(cairo_surface_t* s, int lumaSampling) {
    return encodeRaw(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s), JCS_RGB,
                     3, rgbOf(s), lumaSampling == 1 ? tenScans : tenScansHalfColour);
}

std::string manyScanJpeg(cairo_surface_t* s) {
    return encodeRaw(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s), JCS_RGB,
                     3, rgbOf(s), everyBitAScan);
}

int scanCount(const std::string& jpeg) {
    int scans = 0;
    // Inside the coded picture data a 0xFF is followed by a stuffed zero or a restart code, so the
    // data between two scans cannot pass for a start-of-scan marker.
    for (size_t at = jpeg.find("\xFF\xDA"); at != std::string::npos;
         at = jpeg.find("\xFF\xDA", at + 2))
        ++scans;
    return scans;
}

std::string withFrameSize(const std::string& jpeg, int w, int h) {
    for (const char* sof : {"\xFF\xC0", "\xFF\xC2"}) {
        const size_t at = jpeg.find(sof);
        if (at == std::string::npos) continue;
        // The marker (2 bytes), segment length (2) and sample precision (1) come before the height
        // at offset 5 and the width at 7. The height goes first, so 640 x 480 is written 01 E0 02
        // 80.
        return jpeg.substr(0, at + 5) + be16(static_cast<unsigned>(h)) +
               be16(static_cast<unsigned>(w)) + jpeg.substr(at + 9);
    }
    throw std::runtime_error("the fixture has no frame header");
}

std::string exifPayload(int orientation, bool littleEndian) {
    auto u16 = littleEndian ? le16 : be16;
    auto u32 = [&](unsigned v) {
        return littleEndian ? u16(v & 0xFFFF) + u16(v >> 16) : u16(v >> 16) + u16(v & 0xFFFF);
    };
    std::string tiff = littleEndian ? std::string("II*\0", 4) : std::string("MM\0*", 4);
    tiff += u32(8);  // IFD0 right after the header
    tiff += u16(1);  // one entry
    // A 12-byte entry: tag, type 3 (a 16-bit number), count 1 and a four-byte value field. A
    // 16-bit value sits at the start of that field in either byte order, so the padding follows
    // it.
    tiff += u16(0x0112) + u16(3) + u32(1) + u16(static_cast<unsigned>(orientation)) + u16(0);
    tiff += u32(0);  // no next IFD
    return std::string("Exif\0\0", 6) + tiff;
}

// The length counts its own two bytes but not the marker: the 32 bytes from exifPayload give 34,
// written 00 22. It has 16 bits, so payload may hold at most 65533 bytes.
std::string withApp1(const std::string& jpeg, const std::string& payload) {
    return jpeg.substr(0, 2) + "\xFF\xE1" + be16(static_cast<unsigned>(payload.size() + 2)) +
           payload + jpeg.substr(2);
}

std::string cmykJpeg(int w, int h, const uint8_t ink[4]) {
    std::vector<uint8_t> pixels;
    // Full ink is stored as 0: ink {0, 255, 255, 0} becomes 255, 0, 0, 255.
    for (int i = 0; i < w * h; ++i)
        for (int c = 0; c < 4; ++c) pixels.push_back(static_cast<uint8_t>(255 - ink[c]));
    return encodeRaw(w, h, JCS_CMYK, 4, pixels);
}

std::string greyJpeg(int w, int h, uint8_t grey) {
    return encodeRaw(w, h, JCS_GRAYSCALE, 1,
                     std::vector<uint8_t>(static_cast<size_t>(w) * h, grey));
}

int lumaSampling(const std::string& jpeg) {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(jpeg.data()),
                 static_cast<unsigned long>(jpeg.size()));
    int factor = 0;
    // With the standard error handler jpeg_read_header ends the process on bytes that do not start
    // like a JPEG, so the signature is compared first. Unequal factors, such as 2x1 in 4:2:2,
    // leave the result 0.
    if (jpeg.size() > 3 && jpeg.compare(0, 3, "\xFF\xD8\xFF") == 0 &&
        jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK &&
        cinfo.comp_info[0].h_samp_factor == cinfo.comp_info[0].v_samp_factor)
        factor = cinfo.comp_info[0].h_samp_factor;
    jpeg_destroy_decompress(&cinfo);
    return factor;
}

// Flushing completes pending drawing before the memory is read, and the mask drops the top byte,
// which RGB24 leaves undefined. x and y must lie inside the surface.
Rgb pixelAt(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    return reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride)[x] & 0xFFFFFF;
}

// The limit is inclusive and holds for each channel, not for the sum: 0xF01010 against kRed
// differs by 15, 16 and 16 and passes with a slack of 16.
bool near(Rgb got, Rgb want, int slack) {
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = static_cast<int>((got >> shift) & 0xFF);
        const int b = static_cast<int>((want >> shift) & 0xFF);
        if (std::abs(a - b) > slack) return false;
    }
    return true;
}

// Bits above the low 16 fall away, which be32 relies on when it passes the whole value for its
// lower half.
std::string be16(uint32_t v) {
    return {static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string be32(uint32_t v) {
    return be16(v >> 16) + be16(v);
}

namespace {

// The CRC-32 that PNG uses, bit by bit: 0u - (c & 1u) is all ones when the low bit is set and zero
// otherwise, so the polynomial is applied without a branch.
uint32_t crc32(const std::string& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

}  // namespace

std::string pngChunk(const std::string& type, const std::string& data) {
    return be32(static_cast<uint32_t>(data.size())) + type + data + be32(crc32(type + data));
}

}  // namespace photo_fixtures
