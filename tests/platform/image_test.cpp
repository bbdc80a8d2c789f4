/*
 * Builds small picture files in a temporary directory, loads them through the platform image
 * functions and checks what comes back: pixels, size, status, the line written to stderr and how
 * far the count of decoder runs moved. Fixtures range from lossless PNGs with known pixels to bare
 * headers that claim a size but hold no picture, so the limits can be tested without large files.
 * A failure is remembered by path until the file changes, which is why the tests either give a
 * case its own path or replace the file between loads. Messages are compared with the path as
 * written, which holds only while that path is short enough for the console text to leave it
 * uncut.
 */
#include "platform/image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <vector>

#include "platform/outside_text.h"
#include "tests/platform/photo_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

using photo_fixtures::be16;
using photo_fixtures::be32;
using photo_fixtures::pngChunk;
using Rgb = uint32_t;  // 0xRRGGBB

// Writes a lossless PNG with the given opaque pixels, row by row.
void writePng(const std::string& path, int w, int h, const std::vector<Rgb>& pixels) {
    // In RGB24 a pixel is a native-endian 32-bit word with red, green and blue in its low 24 bits,
    // so an Rgb value can be stored as it is. Rows are found through the stride, because cairo
    // decides how long a row is.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    auto* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<uint32_t*>(data + y * stride)[x] = pixels[y * w + x];
    // Cairo has to be told that its memory was written to directly before it reads the surface
    // again, here to save it.
    cairo_surface_mark_dirty(s);
    // ASSERT_EQ needs a function that returns void, and a failure leaves only this helper: the
    // calling test runs on and then fails at its own load.
    ASSERT_EQ(cairo_surface_write_to_png(s, path.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(s);
}

// One colour throughout, so averaging any block of pixels gives the same colour and a test can
// check a pixel at whatever scale the picture was loaded. The cast makes the product a size_t
// before it is multiplied out.
void writeSolidPng(const std::string& path, int w, int h) {
    writePng(path, w, h, std::vector<Rgb>(static_cast<size_t>(w) * h, 0x336699));
}

// The top byte of an RGB24 word is undefined, so it is masked off before the comparison with
// 0xRRGGBB. The caller must pass a non-null image surface and a position inside it.
Rgb pixelAt(cairo_surface_t* s, int x, int y) {
    auto* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    return reinterpret_cast<uint32_t*>(data + y * stride)[x] & 0xFFFFFF;
}

// A PNG of nothing but its header: the signature, the IHDR of an 8-bit RGB image and IEND.
std::string pngHeader(uint32_t w, uint32_t h) {
    // The explicit lengths matter for the zero bytes in the IHDR tail: without the count the
    // string would end at the first of them. PNG stores the width before the height, both in 32
    // bits.
    return std::string("\x89PNG\r\n\x1A\n", 8) +
           pngChunk("IHDR", be32(w) + be32(h) + std::string("\x08\x02\x00\x00\x00", 5)) +
           pngChunk("IEND", "");
}

// A JPEG that ends after its frame header: SOI and a baseline SOF0 of three components.
std::string jpegHeader(uint32_t w, uint32_t h) {
    // Here the height comes before the width, the other way round from PNG, and each has only 16
    // bits. The segment length 0x0011 is 17: two for itself, one for the precision, four for the
    // sides, one for the component count and nine for the three components.
    return std::string("\xFF\xD8\xFF\xC0\x00\x11\x08", 7) + be16(h) + be16(w) + "\x03" +
           std::string("\x01\x11\x00\x02\x11\x00\x03\x11\x00", 9);
}

// A 24 x 16 JPEG, 333 bytes.
const std::string kGradientJpeg = VOSTREL_FIXTURE_DIR "/gradient.jpg";

// Complete one-pixel images in formats the decoder library reads but the game does not take.
struct OtherFormat {
    const char* name;
    // Holds zero bytes, so it must be written and measured by its size, not as a C string.
    std::string bytes;
};

// The GIF must stay the first entry, since the test of remembered failures takes element 0 for its
// GIF case. The names also serve as file extensions.
std::vector<OtherFormat> otherFormats() {
    const std::string le1("\x01\x00\x00\x00",
                          4);  // 1 as a little-endian 32-bit value, for the BMP header
    return {
        {"GIF", std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04"
                            "\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
                            "D\x01\x00;",
                            43)},
        {"BMP",
         std::string("BM\x3A\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00", 18) +
             le1 + le1 + std::string("\x01\x00\x18\x00", 4) + std::string(4, '\0') +
             std::string("\x04\x00\x00\x00", 4) + std::string(16, '\0') +
             std::string("\x99\x66\x33\x00", 4)},
        {"PPM", std::string("P6\n1 1\n255\n\x33\x66\x99")},
        {"TGA",
         std::string("\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x01\x00\x18\x00"
                     "\x99\x66\x33",
                     21)},
        {"PSD", std::string("8BPS\x00\x01", 6) + std::string(6, '\0') + be16(3) + be32(1) +
                    be32(1) + be16(8) + be16(3) + std::string(12, '\0') + be16(0) + "\x33\x66\x99"},
    };
}

// Owns the surface a load returns and releases it when the test leaves its scope, also when an
// ASSERT leaves early. Null is a valid content, as a failed load gives null, but w() and h() need
// a surface; the tests therefore assert on s before they ask for the size.
struct Surface {
    explicit Surface(cairo_surface_t* s) : s(s) {}
    ~Surface() {
        if (s) cairo_surface_destroy(s);
    }
    cairo_surface_t* s;
    int w() const { return cairo_image_surface_get_width(s); }
    int h() const { return cairo_image_surface_get_height(s); }
};

}  // namespace

using ImageTest = TempDir;

// The stored size, the box to fit into and the size expected back. A box side of zero or less
// means no limit.
struct FitCase {
    int w, h, maxW, maxH, outW, outH;
};

// The scale is the smaller of the two side ratios and at most 1. For 600 x 800 into 300 x 300 that
// is 300 / 800 = 0.375, hence 225 x 300. A single side of zero or less lifts the whole limit: 800
// x 600 into 0 x 10 stays as it is, although 10 alone would shrink it.
TEST_F(ImageTest, FitsIntoBoxWithoutEnlarging) {
    const FitCase cases[] = {
        {4000, 3000, 1000, 1000, 1000, 750},  // t = 0.25
        {800, 600, 1000, 1000, 800, 600},     // already fits
        {800, 600, 0, 10, 800, 600},          // no limit
        {800, 600, 10, 0, 800, 600},         {800, 600, -5, -5, 800, 600},
        {3000, 10, 100, 100, 100, 1},  // the short side never drops below one pixel
        {600, 800, 300, 300, 225, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.w << "x" << c.h << " into " << c.maxW << "x" << c.maxH);
        std::string path = at("fit.png");
        writeSolidPng(path, c.w, c.h);
        Surface img(platform::loadImage(path, c.maxW, c.maxH));
        ASSERT_NE(img.s, nullptr);
        EXPECT_EQ(cairo_image_surface_get_format(img.s), CAIRO_FORMAT_RGB24);
        EXPECT_EQ(img.w(), c.outW);
        EXPECT_EQ(img.h(), c.outH);
        // The last pixel is the one a wrong block edge or an unfilled last row or column would
        // spoil first.
        EXPECT_EQ(pixelAt(img.s, img.w() - 1, img.h() - 1), 0x336699u);
    }
}

// Six different colours, among them each channel on its own, so swapped channels, rows or columns
// would show as well as any blending.
TEST_F(ImageTest, UnresampledWhenItFits) {
    std::vector<Rgb> px = {0x010203, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x808080};
    writePng(at("p.png"), 3, 2, px);
    Surface img(platform::loadImage(at("p.png"), 100, 100));
    ASSERT_NE(img.s, nullptr);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(pixelAt(img.s, x, y), px[y * 3 + x]);
}

// The filter shares the source out in whole pixels: each one belongs to exactly one block, and the
// blocks differ in width when the sides do not divide evenly. Each channel is averaged by itself.
TEST_F(ImageTest, BoxFilterAveragesAndTruncates) {
    writePng(at("row.png"), 3, 1, {0x0A141E, 0x141E28, 0x1E2833});
    Surface one(platform::loadImage(at("row.png"), 1, 1));
    ASSERT_NE(one.s, nullptr);
    ASSERT_EQ(one.w(), 1);
    ASSERT_EQ(one.h(), 1);
    EXPECT_EQ(pixelAt(one.s, 0, 0), 0x141E28u);  // (20, 30, 40); 121 / 3 truncates to 40

    // 5 -> 2 columns: blocks are columns 0..1 and 2..4.
    writePng(at("five.png"), 5, 1, {0x000000, 0x0A0000, 0x640000, 0xC80000, 0xFF0000});
    // The scale is 2 / 5, which would leave 0.4 of the single row; the height is held at one.
    Surface two(platform::loadImage(at("five.png"), 2, 2));
    ASSERT_NE(two.s, nullptr);
    ASSERT_EQ(two.w(), 2);
    ASSERT_EQ(two.h(), 1);
    EXPECT_EQ(pixelAt(two.s, 0, 0), 0x050000u);
    EXPECT_EQ(pixelAt(two.s, 1, 0), 0xB90000u);  // (100 + 200 + 255) / 3 = 185

    // 2 x 2 blocks in both directions.
    writePng(at("sq.png"), 4, 2,
             {0x000010, 0x000020, 0x100000, 0x100000, 0x000030, 0x000040, 0x300000, 0x300000});
    Surface half(platform::loadImage(at("sq.png"), 2, 1));
    ASSERT_NE(half.s, nullptr);
    ASSERT_EQ(half.w(), 2);
    ASSERT_EQ(half.h(), 1);
    // The mean of 0x10, 0x20, 0x30 and 0x40 is 160 / 4 = 40, or 0x28. The first row alone would
    // give 0x18, so both rows must have been counted. The other block is (16 + 16 + 48 + 48) / 4 =
    // 32, or 0x20.
    EXPECT_EQ(pixelAt(half.s, 0, 0), 0x000028u);
    EXPECT_EQ(pixelAt(half.s, 1, 0), 0x200000u);
}

TEST_F(ImageTest, TransparentPngBecomesOpaque) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    // Premultiplied half-transparent red; the PNG stores it as (255, 0, 0) with alpha 128.
    *reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s)) = 0x80800000;
    cairo_surface_mark_dirty(s);
    ASSERT_EQ(cairo_surface_write_to_png(s, at("a.png").c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(s);

    Surface img(platform::loadImage(at("a.png"), 0, 0));
    ASSERT_NE(img.s, nullptr);
    EXPECT_EQ(cairo_image_surface_get_format(img.s), CAIRO_FORMAT_RGB24);
    // The stored colour is kept and the alpha dropped, with no blending: over black the red would
    // come out near 0x80, over white the result would be near 0xFF7F7F.
    EXPECT_EQ(pixelAt(img.s, 0, 0), 0xFF0000u);
}

TEST_F(ImageTest, UnreadableFileGivesMessageAndNull) {
    std::string missing = at("missing.jpg");
    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::loadImage(missing, 0, 0), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[image] " + missing + " nicht lesbar: Datei fehlt\n");

    std::string corrupt = at("corrupt.png");
    // The PNG signature is intact, so the file is not turned away for its format and the message
    // has to carry a reason.
    writeText(corrupt, "\x89PNG\r\n\x1a\n this is not really a picture");
    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::loadImage(corrupt, 100, 100), nullptr);
    std::string msg = testing::internal::GetCapturedStderr();
    std::string prefix = "[image] " + corrupt + " nicht lesbar: ";
    // rfind with position 0 can match only at the very start, which makes this a test for the
    // prefix.
    EXPECT_EQ(msg.rfind(prefix, 0), 0u) << msg;
    // The one extra character allowed for is the line break, so at least one character of reason
    // must stand before it.
    EXPECT_GT(msg.size(), prefix.size() + 1) << "the decoder's reason is missing";
    EXPECT_EQ(msg.back(), '\n');
}

// A photo's name comes from anywhere: its line is one line, cut to a bound.
TEST_F(ImageTest, AFileNameIsEchoedOnOneLineOfBoundedLength) {
    const std::string missing = at("zwei\nZeilen" + std::string(300, 'x') + ".jpg");
    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::loadImage(missing, 0, 0), nullptr);
    const std::string console = testing::internal::GetCapturedStderr();
    // The expected line is built with consoleText, which turns the line break into a space and
    // cuts the long name. What follows the colon is left open.
    EXPECT_EQ(console.rfind("[image] " + platform::consoleText(missing) + " nicht lesbar: ", 0), 0u)
        << console;
    // The first line break is also the last character, so there is exactly one line.
    EXPECT_EQ(console.find('\n'), console.size() - 1) << console;
    EXPECT_LT(console.size(), 300u) << console;
}

TEST_F(ImageTest, ImageSizeReadsHeaderOnly) {
    writeSolidPng(at("s.png"), 37, 21);
    int w = 0;
    int h = 0;
    EXPECT_TRUE(platform::imageSize(at("s.png"), &w, &h));
    EXPECT_EQ(w, 37);
    EXPECT_EQ(h, 21);

    // Unlike a load, asking for the size of a missing file fails without a word on stderr.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(platform::imageSize(at("missing.png"), &w, &h));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Past the pixel bound, within it but past what the decoding budget holds, or within both.
enum class Bound { Pixels, Budget, Within };

// The sides are kept beside the bytes because the expected message and the result of imageSize are
// both checked against them.
struct BoundCase {
    const char* what;
    std::string bytes;
    int w, h;
    Bound bound;
};

// Two limits apply in turn: first each side and the pixel count, then the memory decoding would
// take. 16384 x 6103 is 99,991,552 pixels and passes the first, one row more makes 100,007,936 and
// does not. At six bytes a pixel the 60 MP PNG needs about 360 million bytes and fits the budget,
// the 100 MP one 600 million and does not, while a baseline JPEG of the same 100 MP is let
// through.
TEST_F(ImageTest, SizeBoundComesFromTheHeaderBeforeDecoding) {
    // Header-only files: one within the bounds reaches the decoder, which finds no pixels.
    // stb_image holds an 8-bit RGB PNG's rows and pixels at once, six bytes a pixel.
    const BoundCase cases[] = {
        {"16000 x 16000 PNG", pngHeader(16000, 16000), 16000, 16000, Bound::Pixels},
        {"16000 x 16000 JPEG", jpegHeader(16000, 16000), 16000, 16000, Bound::Pixels},
        {"one pixel too wide", pngHeader(16385, 1), 16385, 1, Bound::Pixels},
        {"one pixel too high", pngHeader(1, 16385), 1, 16385, Bound::Pixels},
        {"above 100 MP", pngHeader(10001, 10000), 10001, 10000, Bound::Pixels},
        {"widest side, just above 100 MP", pngHeader(16384, 6104), 16384, 6104, Bound::Pixels},
        {"widest side, just below 100 MP", pngHeader(16384, 6103), 16384, 6103, Bound::Budget},
        {"exactly 100 MP", pngHeader(10000, 10000), 10000, 10000, Bound::Budget},
        {"widest side, 60 MP", pngHeader(16384, 3662), 16384, 3662, Bound::Within},
        {"exactly 100 MP JPEG", jpegHeader(10000, 10000), 10000, 10000, Bound::Within},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A name of its own: a path that failed is remembered.
        const std::string path = at("bound" + std::to_string(n++));
        writeText(path, c.bytes);
        // The counter runs on across loads, so only its change since this reading says whether the
        // decoder was called.
        const long before = platform::imageDecodes();
        testing::internal::CaptureStderr();
        const platform::DecodedImage img = platform::decodeImage(path, 100, 100);
        const std::string msg = testing::internal::GetCapturedStderr();
        EXPECT_EQ(img.surface, nullptr);
        if (c.bound == Bound::Pixels) {
            EXPECT_EQ(img.status, platform::ImageStatus::TooLarge);
            EXPECT_EQ(platform::imageDecodes(), before) << "the decoder was asked";
            EXPECT_EQ(msg, "[image] " + path + " zu groß: " + std::to_string(c.w) + " × " +
                               std::to_string(c.h) +
                               " Pixel, höchstens 16384 je Seite und 100 Megapixel\n");
        } else if (c.bound == Bound::Budget) {
            EXPECT_EQ(img.status, platform::ImageStatus::TooLarge);
            EXPECT_EQ(platform::imageDecodes(), before) << "the decoder was asked";
            // Only the start is compared; the amount of memory named after it is not fixed here.
            EXPECT_EQ(msg.rfind("[image] " + path + " zu groß: bräuchte ", 0), 0u) << msg;
        } else {
            EXPECT_EQ(img.status, platform::ImageStatus::Unreadable);
            // The header passed both limits, so the decoder runs once and then fails for want of
            // pixels.
            EXPECT_EQ(platform::imageDecodes(), before + 1);
            EXPECT_EQ(msg.rfind("[image] " + path + " nicht lesbar: ", 0), 0u) << msg;
        }
        int w = 0;
        int h = 0;
        // The size stays available even though the load was refused or failed: imageSize applies
        // neither limit.
        EXPECT_TRUE(platform::imageSize(path, &w, &h));
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
    }
}

// The decoder library could read these files, so the refusal has to come from a look at their
// first bytes before it is called. imageSize refuses them too.
TEST_F(ImageTest, OnlyJpegAndPngReachTheDecoder) {
    for (const OtherFormat& f : otherFormats()) {
        SCOPED_TRACE(f.name);
        const std::string path = at(std::string("photo.") + f.name);
        writeText(path, f.bytes);
        const long before = platform::imageDecodes();
        testing::internal::CaptureStderr();
        const platform::DecodedImage img = platform::decodeImage(path, 0, 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "[image] " + path + " ist weder JPEG noch PNG\n");
        EXPECT_EQ(img.surface, nullptr);
        EXPECT_EQ(img.status, platform::ImageStatus::NotJpegOrPng);
        EXPECT_EQ(platform::imageDecodes(), before);
        int w = 0;
        int h = 0;
        EXPECT_FALSE(platform::imageSize(path, &w, &h));
    }
}

// One way for a file to fail. make is called with a path where nothing exists yet and leaves the
// failing file there, or nothing at all for the missing one.
struct BrokenCase {
    const char* what;
    std::function<void(const std::string&)> make;
    platform::ImageStatus status;
    bool decoded;         // whether the decoder saw it the first time
    std::string message;  // the start of the one line after the path
};

// Each case goes through one cycle: the first load reports the failure in one line, three more
// return the same status in silence, and a good picture put at the same path must then load. A
// missing file is remembered in the same way and noticed once it appears.
TEST_F(ImageTest, FailedFileIsToldOnceAndNotReadAgainUntilItChanges) {
    const std::string jpeg = readText(kGradientJpeg);
    // The later cut at 200 bytes is a real truncation only while the fixture is longer than that.
    ASSERT_EQ(jpeg.size(), 333u);
    const BrokenCase cases[] = {
        {"missing", [](const std::string&) {}, platform::ImageStatus::Unreadable, false,
         " nicht lesbar: Datei fehlt\n"},
        {"truncated JPEG", [&](const std::string& p) { writeText(p, jpeg.substr(0, 200)); },
         platform::ImageStatus::Unreadable, true, " nicht lesbar: "},
        {"directory", [](const std::string& p) { std::filesystem::create_directory(p); },
         platform::ImageStatus::Unreadable, false, " nicht lesbar: keine gewöhnliche Datei\n"},
        {"GIF", [](const std::string& p) { writeText(p, otherFormats()[0].bytes); },
         platform::ImageStatus::NotJpegOrPng, false, " ist weder JPEG noch PNG\n"},
        {"too many pixels", [](const std::string& p) { writeText(p, pngHeader(16000, 16000)); },
         platform::ImageStatus::TooLarge, false, " zu groß: 16000 × 16000 Pixel"},
        {"too many bytes",
         [](const std::string& p) {
             // The JPEG start bytes leave the size as the ground for refusal. 64u << 20 is
             // 67108864, the largest size accepted, and the file is one byte longer.
             writeText(p, "\xFF\xD8\xFF");
             std::filesystem::resize_file(p, (64u << 20) + 1);  // sparse: nothing is written
         },
         platform::ImageStatus::TooLarge, false, " zu groß: 67108865 Bytes, höchstens 67108864\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share this path. Each ends with a successful load and the file removed, so the
        // next starts with no failure on record.
        const std::string path = at("broken.jpg");
        c.make(path);
        const long before = platform::imageDecodes();
        testing::internal::CaptureStderr();
        EXPECT_EQ(platform::decodeImage(path, 0, 0).status, c.status);
        const std::string first = testing::internal::GetCapturedStderr();
        EXPECT_EQ(first.rfind("[image] " + path + c.message, 0), 0u) << first;
        EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 1) << first;
        // A file refused for its kind, format or size never gets to the decoder, so only the
        // truncated JPEG counts here.
        EXPECT_EQ(platform::imageDecodes(), before + (c.decoded ? 1 : 0));

        for (int again = 0; again < 3; ++again) {
            testing::internal::CaptureStderr();
            EXPECT_EQ(platform::decodeImage(path, 0, 0).status, c.status);
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        }
        EXPECT_EQ(platform::imageDecodes(), before + (c.decoded ? 1 : 0)) << "decoded again";

        // remove_all copes with a directory and with a path that does not exist, and it must come
        // first, as a file cannot be written over a directory.
        std::filesystem::remove_all(path);
        writeText(path, jpeg);
        const platform::DecodedImage fixed = platform::decodeImage(path, 0, 0);
        Surface img(fixed.surface);
        EXPECT_EQ(fixed.status, platform::ImageStatus::Ok);
        ASSERT_NE(img.s, nullptr);
        EXPECT_EQ(img.w(), 24);
        EXPECT_EQ(img.h(), 16);
        std::filesystem::remove_all(path);
    }
}

// The kernel sets the change time on writes and on attribute changes, and a program cannot set it
// back as it can the modification time.
struct timespec changeTime(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_ctim;
}

bool sameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Both replacements are as broken as the first file, so a new attempt shows only in a second
// message and a second decoder run. In the second case size and modification time are unchanged,
// so a record resting on those two alone would miss the change.
TEST_F(ImageTest, RewrittenFileIsTriedAgain) {
    const std::string truncated = readText(kGradientJpeg).substr(0, 200);
    std::string altered = truncated;
    // Flipping one bit of the last byte changes the content and keeps the length.
    altered.back() ^= 1;
    const struct {
        const char* what;
        std::string bytes;
        bool later;  // whether the modification time moves on
    } cases[] = {
        {"the same bytes, a later modification time", truncated, true},
        {"other bytes of the same size, the modification time kept", altered, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = at("rewritten" + std::to_string(n++) + ".jpg");
        writeText(path, truncated);
        const long before = platform::imageDecodes();
        testing::internal::CaptureStderr();
        EXPECT_EQ(platform::loadImage(path, 0, 0), nullptr);
        EXPECT_NE(testing::internal::GetCapturedStderr(), "");

        // The change time has a coarse clock: write until it has moved on.
        const auto written = std::filesystem::last_write_time(path);
        const struct timespec changed = changeTime(path);
        // Ends the loop should the change time never move.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        do {
            writeText(path, c.bytes);
            // Must follow the write, which sets the modification time to now. Setting it moves the
            // change time as well.
            std::filesystem::last_write_time(path,
                                             c.later ? written + std::chrono::seconds(1) : written);
        } while (sameTime(changeTime(path), changed) &&
                 std::chrono::steady_clock::now() < deadline);
        // With the size equal, it cannot be what gave the change away.
        ASSERT_EQ(std::filesystem::file_size(path), truncated.size());

        testing::internal::CaptureStderr();
        EXPECT_EQ(platform::loadImage(path, 0, 0), nullptr);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("nicht lesbar"), std::string::npos);
        // One run for the first attempt and one after the rewrite.
        EXPECT_EQ(platform::imageDecodes(), before + 2);
    }
}

// Opening a FIFO for reading normally blocks until a writer opens it, so the load runs on a thread
// of its own and the test waits for it with a limit.
TEST_F(ImageTest, FifoIsRefusedWithoutWaitingForAWriter) {
    const std::string path = at("level1.jpg");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    testing::internal::CaptureStderr();
    auto result =
        std::async(std::launch::async, [&] { return platform::decodeImage(path, 0, 0).status; });
    const bool returned = result.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    if (!returned) {
        // Let a reader blocked in open go, so the test ends.
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        // Closing at once leaves the released reader without a writer, so it meets the end of the
        // file instead of waiting for bytes.
        if (fd >= 0) ::close(fd);
    }
    // The thread must be finished before the captured stderr is taken, or its message could be
    // missing. get() waits for that.
    const platform::ImageStatus status = result.get();
    const std::string msg = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(returned) << "blocked on the FIFO";
    EXPECT_EQ(status, platform::ImageStatus::Unreadable);
    EXPECT_EQ(msg, "[image] " + path + " nicht lesbar: keine gewöhnliche Datei\n");
}
