/*
 * Checks how photos are decoded at three levels: the EXIF orientation reader on raw bytes, the
 * JPEG decoder on a file held in memory, and decodePhoto, which takes a path, turns the picture
 * upright and shrinks it to a longest side. The pictures are built in memory, mostly as four
 * coloured quadrants whose places show how a picture was turned, then written to a temporary
 * directory. Broken and oversized inputs must give no surface and a fitting status. Tests often
 * preset that status to a value other than the expected one, so a call that leaves it untouched
 * fails.
 */
#include <memory>
#include <vector>

#include "platform/exif_orientation.h"
#include "platform/jpeg_codec.h"
#include "platform/photo_import.h"
#include "tests/platform/photo_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace photo_fixtures;
using platform::ImageStatus;

int widthOf(const Surface& s) {
    return cairo_image_surface_get_width(s.get());
}
int heightOf(const Surface& s) {
    return cairo_image_surface_get_height(s.get());
}

// The colours at the centres of the four quadrants: top left, top right, bottom left,
// bottom right.
struct Corners {
    Rgb tl, tr, bl, br;
};

// Samples the quarter points, for a 32 x 16 picture (8, 4), (24, 4), (8, 12) and (24, 12). These
// lie well away from the borders between colours, where JPEG compression blurs them, and near()
// allows for the remaining loss.
void expectCorners(const Surface& s, const Corners& want) {
    const int w = widthOf(s);
    const int h = heightOf(s);
    const Rgb got[] = {pixelAt(s.get(), w / 4, h / 4), pixelAt(s.get(), 3 * w / 4, h / 4),
                       pixelAt(s.get(), w / 4, 3 * h / 4), pixelAt(s.get(), 3 * w / 4, 3 * h / 4)};
    const Rgb wanted[] = {want.tl, want.tr, want.bl, want.br};
    const char* names[] = {"top left", "top right", "bottom left", "bottom right"};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(near(got[i], wanted[i]))
            << names[i] << ": " << std::hex << got[i] << ", want " << wanted[i];
}

class PhotoDecodeTest : public TempDir {
  protected:
    // Writes the bytes under the given name and returns the path. A name used again overwrites the
    // earlier file.
    std::string file(const std::string& name, const std::string& bytes) {
        const std::string path = at(name);
        writeText(path, bytes);
        return path;
    }
    // Wraps the result so that the surface is released with the test. A maxSide of 0 means no
    // limit, and status may be null when the test does not need it.
    Surface decode(const std::string& path, int maxSide, ImageStatus* status) {
        return Surface(platform::decodePhoto(path, maxSide, status));
    }
};

// The size and corner colours expected after turning. Orientations 5 to 8 swap the sides of the
// stored picture.
struct OrientationCase {
    int orientation;
    int w, h;  // upright
    Corners corners;
};

TEST_F(PhotoDecodeTest, ExifOrientationTurnsThePictureUpright) {
    // Stored 32 x 16: red top left, green top right, blue bottom left, white bottom right.
    const OrientationCase cases[] = {
        {1, 32, 16, {kRed, kGreen, kBlue, kWhite}},
        {2, 32, 16, {kGreen, kRed, kWhite, kBlue}},  // mirrored left to right
        {3, 32, 16, {kWhite, kBlue, kGreen, kRed}},  // half a turn
        {4, 32, 16, {kBlue, kWhite, kRed, kGreen}},  // mirrored top to bottom
        {5, 16, 32, {kRed, kBlue, kGreen, kWhite}},  // mirrored along the main diagonal
        {6, 16, 32, {kBlue, kRed, kWhite, kGreen}},  // a phone held upright: turned clockwise
        {7, 16, 32, {kWhite, kGreen, kBlue, kRed}},  // mirrored along the other diagonal
        {8, 16, 32, {kGreen, kWhite, kRed, kBlue}},  // turned anticlockwise
    };
    Surface stored(quadrants(32, 16));
    const std::string jpeg = jpegOf(stored.get());
    // The EXIF block names its own byte order, so each orientation is read in both.
    for (bool little : {true, false}) {
        for (const OrientationCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "orientation " << c.orientation
                                            << (little ? ", Intel order" : ", Motorola order"));
            const std::string path =
                file("o.jpg", withApp1(jpeg, exifPayload(c.orientation, little)));
            ImageStatus status = ImageStatus::Unreadable;
            // The limit of 100 is above both sides, so nothing is shrunk and the sizes show the
            // turn alone.
            Surface s = decode(path, 100, &status);
            ASSERT_TRUE(s);
            EXPECT_EQ(status, ImageStatus::Ok);
            EXPECT_EQ(cairo_image_surface_get_format(s.get()), CAIRO_FORMAT_RGB24);
            EXPECT_EQ(widthOf(s), c.w);
            EXPECT_EQ(heightOf(s), c.h);
            expectCorners(s, c.corners);
        }
    }
}

// Stored as 64 x 32, the picture stands 32 x 64 once turned. The limit of 20 applies to the longer
// side: 20 / 64 of 32 gives a width of 10.
TEST_F(PhotoDecodeTest, TurnedPhotoIsFittedByItsUprightSides) {
    Surface stored(quadrants(64, 32));
    const std::string path =
        file("phone.jpg", withApp1(jpegOf(stored.get()), exifPayload(6, true)));
    Surface s = decode(path, 20, nullptr);
    ASSERT_TRUE(s);
    EXPECT_EQ(widthOf(s), 10);
    EXPECT_EQ(heightOf(s), 20);
    expectCorners(s, {kBlue, kRed, kWhite, kGreen});
}

// Anything wrong in the block must give 1, the upright orientation, without reading outside the
// buffer. Each case damages one good block in one place.
TEST(ExifOrientationTest, MalformedBlocksReadAsUpright) {
    const std::string good = exifPayload(6, true);
    // The offsets below rely on this layout: six bytes of mark, then an eight-byte TIFF header, a
    // two-byte entry count, one entry of twelve bytes and four bytes for the next directory. In "6
    // + n", n counts from the TIFF header, so the entry's tag is at 10, its type at 12 and its
    // value at 18.
    ASSERT_EQ(good.size(), 6u + 26u);
    struct Case {
        const char* what;
        std::string payload;
    };
    std::string ifdFar = good;
    ifdFar[6 + 4] = '\xF0';  // IFD0 offset 0xF0, past the end
    std::string ifdHuge = good;
    // The largest 32-bit offset: adding even the two bytes of the entry count to it in 32 bits
    // would wrap round to 1 and seem to lie inside the block.
    ifdHuge.replace(6 + 4, 4, "\xFF\xFF\xFF\xFF", 4);
    std::string otherTag = good;
    otherTag.replace(6 + 10, 2, "\x10\x01", 2);  // tag 0x0110, the camera model
    // 65535 entries in a block of one, the one there not the orientation: the walk runs on.
    std::string manyEntries = otherTag;
    manyEntries.replace(6 + 8, 2, "\xFF\xFF", 2);
    std::string wrongType = good;
    // The block is little-endian, so the low byte comes first and changing this one byte is
    // enough. The same goes for the values at 18 below.
    wrongType[6 + 12] = 4;  // LONG instead of SHORT
    std::string nine = good;
    // Orientations run from 1 to 8; this value and the 0 below lie just outside on either side.
    nine[6 + 18] = 9;
    std::string zero = good;
    zero[6 + 18] = 0;
    const Case cases[] = {
        {"empty", ""},
        {"the mark only", std::string("Exif\0\0", 6)},
        {"no Exif mark", "JFIF" + good.substr(4)},
        {"unknown byte order", std::string("Exif\0\0XX*\0", 10) + good.substr(10)},
        {"TIFF header cut short", good.substr(0, 6 + 6)},
        {"IFD0 past the end", ifdFar},
        {"IFD0 offset near 4 GiB", ifdHuge},
        {"more entries than bytes", manyEntries},
        {"entry cut short", good.substr(0, 6 + 8 + 2 + 7)},
        {"value of the wrong type", wrongType},
        {"orientation 9", nine},
        {"orientation 0", zero},
        {"no orientation tag", otherTag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A buffer of exactly the payload's size, so a read past it is caught (ASan).
        const std::vector<unsigned char> bytes(c.payload.begin(), c.payload.end());
        // For the empty payload the length is 0 and the pointer may be null, so the length has to
        // be looked at first.
        EXPECT_EQ(platform::exifOrientation(bytes.data(), bytes.size()), 1);
    }
    // The undamaged block reads as 6, which shows that the results of 1 above come from the damage
    // and not from a reader that finds nothing.
    const std::vector<unsigned char> bytes(good.begin(), good.end());
    EXPECT_EQ(platform::exifOrientation(bytes.data(), bytes.size()), 6);
}

// A bad EXIF block costs only the turn: the picture itself still loads, with its stored sides and
// corners.
TEST_F(PhotoDecodeTest, MalformedExifBlockDecodesUnturned) {
    Surface stored(quadrants(32, 16));
    std::string payload = exifPayload(6, false);
    // This block is big-endian, so the high byte comes first. The offset 0x7FFFFFF0 still fits a
    // signed 32-bit number, but adding 16 to it would not.
    payload.replace(6 + 4, 4, "\x7F\xFF\xFF\xF0", 4);
    const std::string path = file("bad-exif.jpg", withApp1(jpegOf(stored.get()), payload));
    ImageStatus status = ImageStatus::Unreadable;
    Surface s = decode(path, 0, &status);
    ASSERT_TRUE(s);
    EXPECT_EQ(status, ImageStatus::Ok);
    EXPECT_EQ(widthOf(s), 32);
    EXPECT_EQ(heightOf(s), 16);
    expectCorners(s, {kRed, kGreen, kBlue, kWhite});
}

TEST_F(PhotoDecodeTest, PngIsDecodedAndShrunk) {
    Surface stored(quadrants(40, 20));
    const std::string path = at("q.png");
    ASSERT_EQ(cairo_surface_write_to_png(stored.get(), path.c_str()), CAIRO_STATUS_SUCCESS);
    Surface full = decode(path, 100, nullptr);
    ASSERT_TRUE(full);
    EXPECT_EQ(widthOf(full), 40);
    EXPECT_EQ(heightOf(full), 20);
    expectCorners(full, {kRed, kGreen, kBlue, kWhite});
    EXPECT_EQ(pixelAt(full.get(), 0, 0), kRed) << "a PNG is lossless";

    Surface small = decode(path, 10, nullptr);
    ASSERT_TRUE(small);
    EXPECT_EQ(widthOf(small), 10);
    EXPECT_EQ(heightOf(small), 5);
    // Each output pixel the mean of its 4 x 4 block, which lies in one quadrant.
    EXPECT_EQ(pixelAt(small.get(), 0, 0), kRed);
    // Output pixel (9, 4) covers source columns 36 to 39 and rows 16 to 19, all in the white
    // quadrant. Output row 2 would take in rows 8 to 11 and mix colours across the middle at row
    // 10.
    EXPECT_EQ(pixelAt(small.get(), 9, 4), kWhite);
}

// A source pixel on the border between two output pixels counts in both by the share each covers.
// Here the middle column goes half to the left and half to the right.
TEST_F(PhotoDecodeTest, ShrinkingAveragesTheAreaEachPixelCovers) {
    // Three columns into two: each output pixel covers one and a half source pixels.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 3, 1);
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    px[0] = 0x000000;
    px[1] = 0x600000;
    px[2] = 0xC00000;
    cairo_surface_mark_dirty(s);
    const std::string path = at("row.png");
    ASSERT_EQ(cairo_surface_write_to_png(s, path.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(s);
    Surface two = decode(path, 2, nullptr);
    ASSERT_TRUE(two);
    ASSERT_EQ(widthOf(two), 2);
    EXPECT_EQ(pixelAt(two.get(), 0, 0), 0x200000u);  // (0 + 0x60 / 2) / 1.5
    EXPECT_EQ(pixelAt(two.get(), 1, 0), 0xA00000u);  // (0x60 / 2 + 0xC0) / 1.5
}

// The smallest possible picture must survive a limit far above its size without being enlarged.
// near() is needed for the JPEG, which is not lossless.
TEST_F(PhotoDecodeTest, OnePixelImages) {
    Surface dot(solid(1, 1, kRed));
    const std::string jpeg = file("dot.jpg", jpegOf(dot.get()));
    const std::string png = at("dot.png");
    ASSERT_EQ(cairo_surface_write_to_png(dot.get(), png.c_str()), CAIRO_STATUS_SUCCESS);
    for (const std::string& path : {jpeg, png}) {
        SCOPED_TRACE(path);
        Surface s = decode(path, platform::kMaxImportedSide, nullptr);
        ASSERT_TRUE(s);
        EXPECT_EQ(widthOf(s), 1);
        EXPECT_EQ(heightOf(s), 1);
        EXPECT_TRUE(near(pixelAt(s.get(), 0, 0), kRed));
    }
}

TEST_F(PhotoDecodeTest, GreyAndCmykJpegsComeOutInColour) {
    const uint8_t red[4] = {0, 255, 255, 0};  // no cyan, full magenta and yellow, no black
    // With no coloured ink, a black of 128 out of 255 leaves 127, or 0x7F, in each channel.
    const uint8_t grey[4] = {0, 0, 0, 128};
    struct Case {
        const char* what;
        std::string bytes;
        Rgb want;
    } cases[] = {
        {"CMYK red", cmykJpeg(16, 16, red), kRed},
        {"CMYK half black", cmykJpeg(16, 16, grey), 0x7F7F7F},
        {"greyscale", greyJpeg(16, 16, 0x40), 0x404040},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Surface s = decode(file("c.jpg", c.bytes), 0, nullptr);
        ASSERT_TRUE(s);
        // Taken from the middle of the picture, with a wider tolerance of 8 for the conversion
        // from ink to RGB and the JPEG loss.
        EXPECT_TRUE(near(pixelAt(s.get(), 8, 8), c.want, 8)) << std::hex << pixelAt(s.get(), 8, 8);
    }
}

// libjpeg can decode straight to a fraction of the size, which saves work. The scale chosen is the
// smallest whose longer side still reaches the limit, so the box filter afterwards only ever
// shrinks. For 501, 4000 / 8 = 500 falls one short, so 1/4 is used and the 1000 x 750 result is
// filtered down.
TEST_F(PhotoDecodeTest, LargeJpegIsDecodedAtTheDctScaleThatStillReachesTheSize) {
    Surface big(photoLike(4000, 3000));
    const std::string jpeg = jpegOf(big.get(), 85);
    // The encoded bytes are all the test needs from here on, so the 12 megapixels are released
    // before the decodes below make their own.
    big.reset();
    struct Case {
        int maxSide;
        int denom;  // the DCT scale libjpeg decodes at
        int decodedW, decodedH;
        // The short side is rounded to the nearest pixel: a limit of 499 gives 375 x 499 / 500 =
        // 374.25, so 374, and 501 gives 750 x 501 / 1000 = 375.75, so 376.
        int w, h;  // after the box filter
    } cases[] = {
        {500, 8, 500, 375, 500, 375},  // exactly 1/8
        {499, 8, 500, 375, 499, 374},
        {501, 4, 1000, 750, 501, 376},  // 1/8 falls short
        {1000, 4, 1000, 750, 1000, 750},
        {2500, 1, 4000, 3000, 2500, 1875},  // 1/2 gives 2000: short
        {2000, 2, 2000, 1500, 2000, 1500},
        {5000, 1, 4000, 3000, 4000, 3000},  // never enlarged
        {0, 1, 4000, 3000, 4000, 3000},     // no limit
    };
    const auto* data = reinterpret_cast<const unsigned char*>(jpeg.data());
    const std::string path = file("big.jpg", jpeg);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "at most " << c.maxSide);
        // Called directly to see the picture before the box filter; decodePhoto below shows the
        // size after it.
        platform::JpegPicture pic = platform::decodeJpeg(data, jpeg.size(), c.maxSide);
        Surface decoded(pic.surface);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(pic.scaleDenom, c.denom);
        EXPECT_EQ(widthOf(decoded), c.decodedW);
        EXPECT_EQ(heightOf(decoded), c.decodedH);
        decoded.reset();

        Surface s = decode(path, c.maxSide, nullptr);
        ASSERT_TRUE(s);
        EXPECT_EQ(widthOf(s), c.w);
        EXPECT_EQ(heightOf(s), c.h);
    }
}

// decodePhoto reports through its status alone and writes nothing to stderr. An empty file counts
// as unreadable, not as a wrong format, while plain text is told apart as neither JPEG nor PNG.
TEST_F(PhotoDecodeTest, BrokenFilesAreRefusedQuietlyWithTheirStatus) {
    Surface q(photoLike(64, 48));
    const std::string jpeg = jpegOf(q.get());
    // The start of a real JPEG followed by 0xFF bytes, which the format allows as fill before a
    // marker, so no frame header follows.
    std::string garbled = jpeg.substr(0, 20);
    garbled += std::string(400, '\xFF');
    struct Case {
        const char* what;
        std::string bytes;
        ImageStatus status;
    } cases[] = {
        {"truncated JPEG", jpeg.substr(0, jpeg.size() / 2), ImageStatus::Unreadable},
        {"JPEG ending after its frame header", jpeg.substr(0, jpeg.find("\xFF\xDA")),
         ImageStatus::Unreadable},
        {"JPEG of garbage after its start", garbled, ImageStatus::Unreadable},
        {"PNG of garbage", "\x89PNG\r\n\x1A\n this is not really a picture",
         ImageStatus::Unreadable},
        {"plain text", "these are my holiday notes, not a photo", ImageStatus::NotJpegOrPng},
        {"empty file", "", ImageStatus::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImageStatus status = ImageStatus::Ok;
        testing::internal::CaptureStderr();
        Surface s = decode(file("broken", c.bytes), 500, &status);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "decodePhoto says nothing";
        EXPECT_FALSE(s);
        EXPECT_EQ(status, c.status);
    }
    // A file that is not there gives the same status as a damaged one.
    ImageStatus status = ImageStatus::Ok;
    EXPECT_FALSE(decode(at("missing.jpg"), 500, &status));
    EXPECT_EQ(status, ImageStatus::Unreadable);
}

// A progressive JPEG spreads its colours over several scans, so stopping after the first would
// leave the corners wrong. Sampling 1 keeps the colour channels at full size, 2 stores them at
// half.
TEST_F(PhotoDecodeTest, ProgressiveJpegsDecodeInColour) {
    Surface q(quadrants(64, 48));
    for (int sampling : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "luma sampling " << sampling);
        const std::string jpeg = progressiveJpegOf(q.get(), sampling);
        // These two check the fixture itself: without the intended sampling and several scans the
        // decode below would prove little.
        ASSERT_EQ(lumaSampling(jpeg), sampling);
        ASSERT_GT(scanCount(jpeg), 5);
        ImageStatus status = ImageStatus::Unreadable;
        Surface s = decode(file("progressive.jpg", jpeg), 0, &status);
        ASSERT_TRUE(s);
        EXPECT_EQ(status, ImageStatus::Ok);
        expectCorners(s, {kRed, kGreen, kBlue, kWhite});
    }
}

// At 16 x 16 pixels neither the size limit nor the memory limit can be what stops this file, so
// the refusal must rest on the number of scans.
TEST_F(PhotoDecodeTest, ProgressiveJpegOfThousandsOfScansIsRefused) {
    // Valid to the last bit, but every scan walks the whole picture again.
    Surface q(quadrants(16, 16));
    const std::string jpeg = manyScanJpeg(q.get());
    ASSERT_GT(scanCount(jpeg), 2000);
    const auto* data = reinterpret_cast<const unsigned char*>(jpeg.data());
    platform::JpegPicture pic = platform::decodeJpeg(data, jpeg.size(), 0);
    Surface decoded(pic.surface);
    EXPECT_FALSE(decoded);
    EXPECT_EQ(pic.status, ImageStatus::Unreadable);
    // The same status stands for other kinds of damage too; the reason shows that it was the
    // scans.
    EXPECT_NE(pic.reason.find("Scans"), std::string::npos) << pic.reason;

    ImageStatus status = ImageStatus::Ok;
    EXPECT_FALSE(decode(file("scans.jpg", jpeg), 500, &status));
    EXPECT_EQ(status, ImageStatus::Unreadable);
}

// At six bytes a pixel, 6000 x 4000 needs 144,000,000 bytes and is accepted, while 16384 x 6100
// needs 599,654,400 and is refused, although its 99,942,400 pixels stay below 100 million.
TEST_F(PhotoDecodeTest, ProgressiveJpegNeedingTooMuchMemoryIsRefused) {
    // A small file whose frame header claims a large picture: libjpeg would hold all of its
    // coefficients, six bytes a pixel at full colour, however small the scale decoded at; the
    // headers tell it before any scan is read.
    Surface tiny(solid(16, 16, kBlue));
    const std::string fullColour = progressiveJpegOf(tiny.get(), 1);
    struct Case {
        int w, h;
        bool decoded;
    } cases[] = {
        {6000, 4000, true},    // a camera's 24 megapixels: 138 MiB of coefficients
        {16384, 6100, false},  // within the pixel bound, but 572 MiB
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        // Only the claimed size changes; the scans still hold the data of a 16 x 16 picture. The
        // first case shows that this shortage alone does not make the decode fail.
        const std::string jpeg = withFrameSize(fullColour, c.w, c.h);
        const auto* data = reinterpret_cast<const unsigned char*>(jpeg.data());
        platform::JpegPicture pic = platform::decodeJpeg(data, jpeg.size(), 500);
        Surface decoded(pic.surface);
        EXPECT_EQ(static_cast<bool>(decoded), c.decoded) << pic.reason;
        // The refusal is told as too large, not as unreadable, since the file itself is not what
        // is at fault.
        EXPECT_EQ(pic.status, c.decoded ? ImageStatus::Ok : ImageStatus::TooLarge);
        if (decoded) {
            // For a limit of 500 the 6000 columns are decoded at 1/8, which gives 750 and still
            // reaches it; 1/8 is the smallest scale used.
            EXPECT_EQ(widthOf(decoded), c.w / 8);
        }
    }
}

// High byte first, as JPEG stores its numbers, for values up to 65535. Declared in this namespace,
// it is the one an unqualified call below finds, ahead of the function of the same name in
// photo_fixtures.
std::string be16(unsigned v) {
    return {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
}

// 60000 x 60000 is 3,600,000,000 pixels, more than a signed 32-bit number can hold, so the product
// has to be formed in a wider type for the limit to catch it.
TEST_F(PhotoDecodeTest, HugeHeaderIsRefusedBeforeAnyPixelIsMade) {
    // A baseline frame header claiming 60000 x 60000 and nothing after it.
    const std::string header = std::string("\xFF\xD8\xFF\xC0\x00\x11\x08", 7) + be16(60000) +
                               be16(60000) + "\x03" +
                               std::string("\x01\x11\x00\x02\x11\x00\x03\x11\x00", 9);
    const std::string path = file("huge.jpg", header);
    // Read just before the call, so that an unchanged count afterwards shows the refusal came from
    // the header alone.
    const long before = platform::imageDecodes();
    ImageStatus status = ImageStatus::Ok;
    EXPECT_FALSE(decode(path, 500, &status));
    EXPECT_EQ(status, ImageStatus::TooLarge);
    EXPECT_EQ(platform::imageDecodes(), before) << "the decoder was asked";
}

}  // namespace
