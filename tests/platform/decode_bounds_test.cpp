// The bounds every path to a picture shares (decodeImage for levels, thumbnails and stored
// copies, decodePhoto for the player's photos): the decoding budget, the scan count, the
// memory a header asks for, and a JPEG that lacks only its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/decode_budget.h"
#include "platform/image.h"
#include "platform/image_file.h"
#include "platform/jpeg_codec.h"
#include "platform/photo_import.h"
#include "tests/platform/photo_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace photo_fixtures;
using platform::ImageStatus;

// A PNG of nothing but its header and IEND, of the given bit depth and colour type.
std::string pngHeader(uint32_t w, uint32_t h, char depth, char colourType,
                      bool interlaced = false) {
    // The header data is 13 bytes: width and height with four each, depth, colour type, two zero
    // bytes for compression and filter method, and the interlace flag. Without any IDAT the file
    // passes a check of its header but can never be decoded, which tells the two outcomes apart.
    return std::string("\x89PNG\r\n\x1A\n", 8) +
           pngChunk("IHDR", be32(w) + be32(h) + depth + colourType + std::string(2, '\0') +
                                static_cast<char>(interlaced)) +
           pngChunk("IEND", "");
}

// bytes as a zlib stream of stored blocks, split over IDAT chunks of at most 1000 bytes.
std::string storedIdat(const std::string& bytes) {
    std::string z("\x78\x01", 2);
    // A stored block gives its length in 16 bits, so it holds 65535 bytes at most. 70000 bytes
    // become one block of 65535 and one of 4465.
    for (size_t at = 0; at < bytes.size(); at += 65535) {
        const size_t n = std::min<size_t>(65535, bytes.size() - at);
        // The block's first byte: 1 marks the last block, 0 any earlier one, and the type bits
        // stay 0 for "stored".
        z += static_cast<char>(at + n == bytes.size());
        // The length in little-endian order, then its complement, which an inflater checks against
        // it.
        z += {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8), static_cast<char>(~n & 0xFF),
              static_cast<char>((~n >> 8) & 0xFF)};
        z += bytes.substr(at, n);
    }
    // Adler-32 over the uncompressed bytes, which closes a zlib stream; 65521 is the modulus the
    // format prescribes.
    uint32_t a = 1, b = 0;
    for (unsigned char c : bytes) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    // Unlike the block lengths, the checksum is stored big-endian, with b in its upper half.
    z += be32(b << 16 | a);
    std::string idat;
    // Chunk borders ignore the block borders, so a reader has to join the IDAT data before
    // inflating it.
    for (size_t at = 0; at < z.size(); at += 1000) idat += pngChunk("IDAT", z.substr(at, 1000));
    return idat;
}

// The value a PNG row filter subtracts from a byte: 0 none, 1 left, 2 above, 3 their average
// rounded down, 4 Paeth. Left, above and corner are unfiltered bytes from 0 to 255, with 0 where
// there is no neighbour.
int predictor(int filter, int left, int above, int corner) {
    switch (filter) {
        case 1:
            return left;
        case 2:
            return above;
        case 3:
            return (left + above) / 2;
        case 4: {
            // Paeth picks the neighbour closest to left + above - corner. For left 10, above 20,
            // corner 12, p is 18 and the distances are 8, 2 and 6, so above is taken. Ties go to
            // left, then above, and the order of these comparisons must stay, as a decoder
            // resolves ties the same way.
            const int p = left + above - corner;
            const int pa = std::abs(p - left), pb = std::abs(p - above), pc = std::abs(p - corner);
            return pa <= pb && pa <= pc ? left : pb <= pc ? above : corner;
        }
        default:
            return 0;
    }
}

// The surface as a 16-bit PNG of the colour type (0 grey, 2 RGB, 4 grey and alpha, 6 RGBA),
// each row under another of the five filters; the low byte of every sample and the alpha vary
// so only the high bytes make the picture.
std::string deepPngOf(cairo_surface_t* s, int colourType) {
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int channels = colourType == 0 ? 1 : colourType == 2 ? 3 : colourType == 4 ? 2 : 4;
    // Bytes per pixel, two for each sample. The filters look this far back for the left neighbour,
    // so a high byte is predicted from a high byte and a low byte from a low one.
    const size_t bpp = static_cast<size_t>(channels) * 2;
    std::string raw;
    // The row above the first one counts as all zeros.
    std::string above(static_cast<size_t>(w) * bpp, '\0');
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x) {
            const Rgb c = pixelAt(s, x, y);
            unsigned samples[4] = {c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF, 0};
            // The grey types have one sample for the picture and take the green channel for it.
            if (channels < 3) samples[0] = c >> 8 & 0xFF;
            // An even channel count means that the last sample is alpha. It gets a pattern of its
            // own, which a reader that mixed alpha into the colours would show.
            samples[channels - 1] =
                channels % 2 == 0 ? static_cast<unsigned>(x * 7 + y) & 0xFF : samples[channels - 1];
            for (int k = 0; k < channels; ++k) {
                row += static_cast<char>(samples[k]);
                row += static_cast<char>((x * 31 + y * 17 + k) & 0xFF);
            }
        }
        // The filter changes from row to row, so five rows in succession cover all five and each
        // filter also follows a row that used another.
        const int filter = y % 5;
        std::string filtered(1, static_cast<char>(filter));
        for (size_t i = 0; i < row.size(); ++i) {
            const int left = i >= bpp ? static_cast<unsigned char>(row[i - bpp]) : 0;
            const int corner = i >= bpp ? static_cast<unsigned char>(above[i - bpp]) : 0;
            const int up = static_cast<unsigned char>(above[i]);
            // The cast keeps the difference modulo 256, as PNG wants it: 5 minus a prediction of
            // 10 is stored as 251.
            filtered += static_cast<char>(static_cast<unsigned char>(row[i]) -
                                          predictor(filter, left, up, corner));
        }
        raw += filtered;
        // The next row is predicted from the unfiltered bytes, because that is what a decoder has
        // at that point.
        above = row;
    }
    return std::string("\x89PNG\r\n\x1A\n", 8) +
           pngChunk("IHDR", be32(static_cast<uint32_t>(w)) + be32(static_cast<uint32_t>(h)) +
                                static_cast<char>(16) + static_cast<char>(colourType) +
                                std::string(3, '\0')) +
           storedIdat(raw) + pngChunk("IEND", "");
}

// Both paths to a picture, each judging the file at path as the game's screens ask for it.
struct Verdict {
    ImageStatus image;  // decodeImage, as for a thumbnail
    ImageStatus photo;  // decodePhoto, as for an import
    bool decoded;       // both gave a picture
};

// Writes bytes to a fresh file and runs both decoders on it. Since judge() puts each input under a
// new name, no verdict depends on an earlier one.
class DecodeBoundsTest : public TempDir {
  protected:
    std::string file(const std::string& bytes) {
        // A name of its own each time: decodeImage remembers a path that failed.
        const std::string path = at("picture" + std::to_string(++files_));
        writeText(path, bytes);
        return path;
    }
    Verdict judge(const std::string& bytes, int side) {
        const std::string path = file(bytes);
        // The capture covers decodeImage alone, so message never contains output from decodePhoto.
        // Each call of judge() replaces the message of the one before.
        testing::internal::CaptureStderr();
        const platform::DecodedImage image = platform::decodeImage(path, side, side);
        message = testing::internal::GetCapturedStderr();
        Surface fromImage(image.surface);
        ImageStatus photo = ImageStatus::Ok;
        Surface fromPhoto(platform::decodePhoto(path, side, &photo));
        // True only if both decoders gave a surface; when it is false, the two statuses tell which
        // one refused.
        return {image.status, photo, fromImage && fromPhoto};
    }
    std::string message;  // what decodeImage said

  private:
    int files_ = 0;
};

TEST_F(DecodeBoundsTest, SixteenBitPngIsShrunkAsItsRowsAreRead) {
    // Every colour type and filter, against stb_image's reading of the same file.
    Surface picture(photoLike(61, 37));
    for (int colourType : {0, 2, 4, 6}) {
        SCOPED_TRACE(testing::Message() << "colour type " << colourType);
        const std::string png = deepPngOf(picture.get(), colourType);
        platform::StbPixels stb;
        std::string reason;
        ASSERT_TRUE(platform::decodeWithStb(std::vector<unsigned char>(png.begin(), png.end()),
                                            &stb, &reason))
            << reason;
        const std::string path = file(png);
        // A side of 0 asks for the full size, so the result can be compared pixel by pixel.
        const platform::DecodedImage whole = platform::decodeImage(path, 0, 0);
        Surface full(whole.surface);
        ASSERT_TRUE(full);
        // Must hold before the loop below, which uses stb's dimensions to read from the other
        // surface.
        ASSERT_EQ(cairo_image_surface_get_width(full.get()), stb.w);
        ASSERT_EQ(cairo_image_surface_get_height(full.get()), stb.h);
        int differing = 0;
        for (int y = 0; y < stb.h; ++y) {
            for (int x = 0; x < stb.w; ++x) {
                const unsigned char* p = stb.rgb + (static_cast<size_t>(y) * stb.w + x) * 3;
                // Packs stb's three bytes as 0xRRGGBB, the layout of Rgb. Differences are counted
                // instead of checked one by one, so a broken decoder gives one failure and not
                // thousands.
                differing += pixelAt(full.get(), x, y) != (Rgb{p[0]} << 16 | Rgb{p[1]} << 8 | p[2]);
            }
        }
        EXPECT_EQ(differing, 0);
        Surface small(platform::decodePhoto(path, 20));
        ASSERT_TRUE(small);
        EXPECT_EQ(cairo_image_surface_get_width(small.get()), 20);
        // The long side shrinks from 61 to 20, and 37 * 20 / 61 is about 12.1, hence 12 rows.
        EXPECT_EQ(cairo_image_surface_get_height(small.get()), 12);
        // Pixel (10, 6) of the small picture lies over about (30, 18) of the full one: 10 * 61 /
        // 20 is 30.5 and 6 * 37 / 12 is 18.5. The wide tolerance leaves room for the blending of
        // neighbours.
        EXPECT_TRUE(near(pixelAt(small.get(), 10, 6), pixelAt(full.get(), 30, 18), 60));
    }
}

TEST_F(DecodeBoundsTest, PngPastTheBudgetIsRefusedFromItsHeader) {
    // stb_image holds a PNG's rows and its pixels at once, sixteen bytes a pixel for 16-bit
    // RGBA, six for 8-bit RGB; a 16-bit PNG it does not read needs only its output.
    struct Case {
        const char* what;
        std::string bytes;
        int side;
        ImageStatus status;
        // Whether the file gets past the budget check to a decoder. As these files hold no pixel
        // data, such a case ends as Unreadable, while one stopped by the budget ends as TooLarge.
        bool decoderAsked;
        // probeImage is given no target size. It therefore answers Ok for the 100 MP picture that
        // is too large only when wanted at full size.
        ImageStatus probed;
    } cases[] = {
        {"16-bit RGBA, 100 MP, thumbnail", pngHeader(10000, 10000, 16, 6), 256,
         ImageStatus::Unreadable, true, ImageStatus::Ok},
        {"16-bit RGBA, 100 MP, full size", pngHeader(10000, 10000, 16, 6), 0, ImageStatus::TooLarge,
         false, ImageStatus::Ok},
        {"16-bit RGBA, 30 MP, interlaced", pngHeader(6000, 5000, 16, 6, true), 256,
         ImageStatus::TooLarge, false, ImageStatus::TooLarge},
        {"16-bit RGB, 40 MP, interlaced", pngHeader(8000, 5000, 16, 2, true), 256,
         ImageStatus::TooLarge, false, ImageStatus::TooLarge},
        {"8-bit RGB, 40 MP", pngHeader(8000, 5000, 8, 2), 256, ImageStatus::Unreadable, true,
         ImageStatus::Ok},
        {"8-bit RGB, 100 MP", pngHeader(10000, 10000, 8, 2), 256, ImageStatus::TooLarge, false,
         ImageStatus::TooLarge},
    };
    // By the bytes per pixel named above, 30 MP of interlaced 16-bit RGBA need 480 MB and 100 MP
    // of 8-bit RGB need 600 MB, both too much, while 40 MP of 8-bit RGB need 240 MB and pass.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter runs on across cases and tests, so only its growth says anything.
        const long before = platform::imageDecodes();
        const Verdict v = judge(c.bytes, c.side);
        int w = 0;
        int h = 0;
        EXPECT_EQ(platform::probeImage(file(c.bytes), &w, &h), c.probed) << "from the file's head";
        EXPECT_EQ(v.image, c.status);
        EXPECT_EQ(v.photo, c.status);
        // One decode each from decodeImage and decodePhoto. The probe in between must not add to
        // the count, and a refused file must leave it unchanged.
        EXPECT_EQ(platform::imageDecodes(), before + (c.decoderAsked ? 2 : 0));
        if (!c.decoderAsked) {
            EXPECT_NE(message.find("zu groß: bräuchte "), std::string::npos) << message;
        }
    }
}

TEST_F(DecodeBoundsTest, ProgressiveJpegOfThousandsOfScansIsRefusedOnEveryPath) {
    Surface q(quadrants(16, 16));
    const std::string jpeg = manyScanJpeg(q.get());
    // Makes sure that the fixture really has far more scans than the limit of 100; otherwise the
    // refusal below would have another cause.
    ASSERT_GT(scanCount(jpeg), 2000);
    const Verdict v = judge(jpeg, 512);
    EXPECT_FALSE(v.decoded);
    EXPECT_EQ(v.image, ImageStatus::Unreadable);
    EXPECT_EQ(v.photo, ImageStatus::Unreadable);
    EXPECT_NE(message.find("mehr als 100 Scans"), std::string::npos) << message;
}

TEST_F(DecodeBoundsTest, ScansAreCountedBeforeTheFirstIsDecoded) {
    // The second scan's header is made invalid (a DC refinement reaching into the AC
    // coefficients): a decoder reading scan by scan stops there, before the count is passed.
    Surface q(quadrants(16, 16));
    std::string jpeg = manyScanJpeg(q.get());
    // Finds the second start-of-scan marker by searching from just behind the first.
    const size_t second = jpeg.find("\xFF\xDA", jpeg.find("\xFF\xDA") + 2);
    ASSERT_NE(second, std::string::npos);
    // After the two marker bytes come two length bytes and then the component count. Two bytes for
    // each component follow, then Ss and Se, which puts Se at offset 6 + 2 * components: 12 for
    // three components.
    const size_t components = static_cast<unsigned char>(jpeg[second + 4]);
    jpeg[second + 6 + 2 * components] = 5;  // Se
    const auto* data = reinterpret_cast<const unsigned char*>(jpeg.data());
    platform::JpegPicture pic = platform::decodeJpeg(data, jpeg.size(), 0);
    Surface decoded(pic.surface);
    EXPECT_FALSE(decoded);
    // The reason names the scan count and not the broken header, which shows that counting came
    // first.
    EXPECT_EQ(pic.reason, "mehr als 100 Scans");
}

TEST_F(DecodeBoundsTest, ProgressiveHeaderIsJudgedByItsCoefficientsAndOutputTogether) {
    // 100 megapixels with colour at half resolution: 300 MB of coefficients, which fit beside
    // a small output, but not beside the 400 MB of a full-size one.
    Surface tiny(solid(16, 16, kBlue));
    // Only the size in the frame header is raised; the scan data remains that of a 16x16 picture,
    // so the test needs no huge input. With colour halved both ways there are 1.5 coefficients of
    // two bytes for each pixel, 3 bytes in all.
    const std::string jpeg = withFrameSize(progressiveJpegOf(tiny.get(), 2), 10000, 10000);
    const auto* data = reinterpret_cast<const unsigned char*>(jpeg.data());
    struct Case {
        int minLongSide;
        // A long side of 0 asks for full size at four bytes a pixel, 500 for a much smaller
        // output. The coefficients are the same in both cases, so the output alone decides.
        ImageStatus status;
    } cases[] = {{0, ImageStatus::TooLarge}, {500, ImageStatus::Ok}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "long side " << c.minLongSide);
        platform::JpegPicture pic = platform::decodeJpeg(data, jpeg.size(), c.minLongSide);
        Surface decoded(pic.surface);
        EXPECT_EQ(pic.status, c.status) << pic.reason;
        if (c.status == ImageStatus::TooLarge) {
            EXPECT_EQ(pic.reason.rfind("bräuchte ", 0), 0u) << pic.reason;
        }
    }
}

bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
    const int w = cairo_image_surface_get_width(a);
    const int h = cairo_image_surface_get_height(a);
    // The sizes have to agree first, since the loop reads both surfaces with the dimensions of a.
    if (w != cairo_image_surface_get_width(b) || h != cairo_image_surface_get_height(b))
        return false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (pixelAt(a, x, y) != pixelAt(b, x, y)) return false;
    return true;
}

TEST_F(DecodeBoundsTest, JpegLackingOnlyItsEndMarkerIsTakenAndTruncatedScansAreNot) {
    Surface photo(photoLike(64, 48));
    const std::string baseline = jpegOf(photo.get());
    const std::string progressive = progressiveJpegOf(photo.get(), 2);
    // The cases below cut one or two bytes off the end, which removes exactly the end marker only
    // if the file really ends with it.
    ASSERT_EQ(baseline.substr(baseline.size() - 2), "\xFF\xD9");
    ASSERT_EQ(progressive.substr(progressive.size() - 2), "\xFF\xD9");
    struct Case {
        const char* what;
        std::string whole;
        std::string bytes;
        bool decoded;
    } cases[] = {
        {"baseline without EOI", baseline, baseline.substr(0, baseline.size() - 2), true},
        {"baseline cut after the 0xFF of EOI", baseline, baseline.substr(0, baseline.size() - 1),
         true},
        {"progressive without EOI", progressive, progressive.substr(0, progressive.size() - 2),
         true},
        {"baseline cut in its scan", baseline, baseline.substr(0, baseline.size() - 60), false},
        {"progressive cut in its last scan", progressive,
         progressive.substr(0, progressive.size() - 30), false},
        {"progressive cut before its last scan", progressive,
         progressive.substr(0, progressive.rfind("\xFF\xDA")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto* data = reinterpret_cast<const unsigned char*>(c.bytes.data());
        platform::JpegPicture pic = platform::decodeJpeg(data, c.bytes.size(), 0);
        Surface cut(pic.surface);
        EXPECT_EQ(static_cast<bool>(cut), c.decoded) << pic.reason;
        // Repeats the check through a file, as decodeImage and decodePhoto must come to the same
        // verdict as the JPEG decoder called directly.
        const Verdict v = judge(c.bytes, 0);
        EXPECT_EQ(v.decoded, c.decoded) << message;
        // Only an accepted file has pixels to compare with those of the uncut one.
        if (!c.decoded || !cut) continue;
        const auto* wholeData = reinterpret_cast<const unsigned char*>(c.whole.data());
        platform::JpegPicture full = platform::decodeJpeg(wholeData, c.whole.size(), 0);
        Surface whole(full.surface);
        ASSERT_TRUE(whole);
        EXPECT_TRUE(samePixels(cut.get(), whole.get())) << "every pixel is there";
    }
}

// Waits, within a bound, until the condition holds.
template <class Condition>
bool within(std::chrono::seconds bound, Condition condition) {
    const auto until = std::chrono::steady_clock::now() + bound;
    // The condition is tested before the clock, so one that already holds succeeds without any
    // sleep.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(DecodeBudgetTest, DecodesThatDoNotFitTogetherRunOneAfterTheOther) {
    const int64_t most = platform::kDecodeBudgetBytes;
    {
        // More than the whole budget could never be granted, so waiting for it would never end.
        const platform::DecodeMemory tooMuch(most + 1);
        EXPECT_FALSE(tooMuch.granted()) << "refused at once, without waiting";
    }
    // Two requests of this size exceed the budget together: with a budget of 100 they would be 51
    // + 51. A quarter still fits beside one, 51 + 25. The pointer lets the test give the memory
    // back at a moment of its choosing.
    auto first = std::make_unique<platform::DecodeMemory>(most / 2 + 1);
    ASSERT_TRUE(first->granted());
    {
        const platform::DecodeMemory small(most / 4);
        EXPECT_TRUE(small.granted()) << "room beside the first";
    }
    // Written by the second thread and polled by this one, hence atomic.
    std::atomic<bool> secondRuns{false};
    std::thread second([&] {
        const platform::DecodeMemory memory(most / 2 + 1);
        secondRuns = memory.granted();
    });
    // Waits until the second request is known to be queued. Without this, the check that it is not
    // running could pass merely because the thread had not started. A failure must not return
    // early here, since destroying a thread that was not joined ends the program.
    EXPECT_TRUE(within(std::chrono::seconds(10), [] { return platform::decodesWaiting() == 1; }))
        << "the second decode never waited";
    EXPECT_FALSE(secondRuns);
    // Releasing the first grant is the only thing that makes room for the second.
    first.reset();
    EXPECT_TRUE(within(std::chrono::seconds(10), [&] { return secondRuns.load(); }))
        << "the second decode never ran after the first";
    // The thread uses secondRuns by reference, so it has to end before that variable goes away.
    second.join();
}

}  // namespace
