/*
 * Tests how a JPEG or PNG becomes two JPEGs in a photo folder: a copy and a blurred variant, both
 * named by a hash of the source file's bytes. A typical test draws a picture, saves it in the
 * test's temporary directory, imports it and then checks both the returned PhotoImport and the
 * files on disk. Importing the same bytes again meets the pair left by the first import, which is
 * how reuse, repair and older, smaller copies are tested. The other tests cover size limits,
 * orientation, rejected input, a folder that cannot be made and the clearing of half-written
 * temporary files.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>

#include "platform/decode_budget.h"
#include "platform/photo_import.h"
#include "tests/platform/photo_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace photo_fixtures;
using platform::ImageStatus;
namespace stdfs = std::filesystem;

// Gives up the surface when its owner leaves scope, also when a failed ASSERT returns from the
// test early. unique_ptr does not call it for null, so a null decode result can be held until
// ASSERT_TRUE checks it.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// The largest step between neighbouring pixels in any channel: small for a blurred picture.
int roughness(cairo_surface_t* s) {
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    int most = 0;
    // Both loops stop one short so that the right and lower neighbours exist. Steps along the last
    // row and along the last column are therefore not measured, and a picture one pixel wide or
    // high gives 0.
    for (int y = 0; y + 1 < h; ++y) {
        for (int x = 0; x + 1 < w; ++x) {
            const Rgb p = pixelAt(s, x, y);
            // Shifts 0, 8 and 16 pick the three colour channels; the top byte is ignored. Each
            // channel becomes an int before the subtraction so that a falling step, say 10 - 30,
            // gives -20 and not a huge unsigned number.
            for (Rgb q : {pixelAt(s, x + 1, y), pixelAt(s, x, y + 1)})
                for (int shift = 0; shift <= 16; shift += 8)
                    most = std::max(most, std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                                   static_cast<int>((q >> shift) & 0xFF)));
        }
    }
    return most;
}

class PhotoImportTest : public TempDir {
  protected:
    // The fixture makes neither "data" nor "photos" in it, so the first import has to create both
    // levels.
    std::string photos() const { return at("data/photos"); }
    std::string copyOf(const platform::PhotoImport& p) const {
        return photos() + "/" + p.hash + ".jpg";
    }
    std::string blurOf(const platform::PhotoImport& p) const {
        return photos() + "/" + p.hash + "_blur.jpg";
    }
    std::string jpegFile(const std::string& name, cairo_surface_t* s) {
        const std::string path = at(name);
        writeText(path, jpegOf(s, 90));
        return path;
    }
    std::vector<std::string> photoFiles() const {
        std::vector<std::string> names;
        // With an error code, a folder that does not exist gives an empty list instead of an
        // exception; the tests of rejected files rely on this.
        std::error_code ec;
        for (const auto& e : stdfs::directory_iterator(photos(), ec))
            names.push_back(e.path().filename().string());
        // Directory order is unspecified. Sorted by byte, "<hash>.jpg" comes before
        // "<hash>_blur.jpg", because '.' is less than '_'; expected lists must follow that order.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(PhotoImportTest, KeepsACopyAndItsBlurredVariant) {
    Surface picture(photoLike(640, 480));
    const std::string path = jpegFile("Holiday.jpg", picture.get());
    const platform::PhotoImport p = platform::importPhoto(path, photos());
    ASSERT_EQ(p.status, ImageStatus::Ok);
    // Eight bytes of hash written as 16 lowercase hex digits.
    EXPECT_TRUE(std::regex_match(p.hash, std::regex("[0-9a-f]{16}"))) << p.hash;
    EXPECT_EQ(p.width, 640);
    EXPECT_EQ(p.height, 480);
    EXPECT_EQ(photoFiles(), (std::vector<std::string>{p.hash + ".jpg", p.hash + "_blur.jpg"}))
        << "nothing else, no temporary file left";

    const std::string copyBytes = readText(copyOf(p));
    const std::string blurBytes = readText(blurOf(p));
    EXPECT_EQ(lumaSampling(copyBytes), 1) << "the copy keeps full colour resolution (4:4:4)";
    EXPECT_EQ(lumaSampling(blurBytes), 2) << "the blurred variant is 4:2:0";

    Surface copy(platform::decodePhoto(copyOf(p), 0));
    Surface blur(platform::decodePhoto(blurOf(p), 0));
    ASSERT_TRUE(copy);
    ASSERT_TRUE(blur);
    EXPECT_EQ(cairo_image_surface_get_width(blur.get()), 640);
    EXPECT_EQ(cairo_image_surface_get_height(blur.get()), 480);
    // Nine spots spread over the picture, compared with a tolerance because JPEG is lossy; a
    // shifted, mirrored or badly scaled copy would miss at some of them.
    for (int y : {40, 240, 440})
        for (int x : {40, 320, 600})
            EXPECT_TRUE(near(pixelAt(copy.get(), x, y), pixelAt(picture.get(), x, y), 24))
                << "the copy at " << x << "," << y;
    // Without this lower bound on the copy, the limit on the blurred variant would prove nothing:
    // a flat fixture would pass it with no blur at all.
    EXPECT_GT(roughness(copy.get()), 25) << "the fixture has fine detail";
    EXPECT_LT(roughness(blur.get()), 6) << "the blurred variant has none";
    // The blur keeps the picture's broad colours: the sky above, the hills below.
    EXPECT_TRUE(near(pixelAt(blur.get(), 320, 40), pixelAt(picture.get(), 320, 40), 50));
    // The tolerance is 50 here, against 24 for the copy, because blurring mixes each pixel with
    // its surroundings.
    EXPECT_TRUE(near(pixelAt(blur.get(), 320, 440), pixelAt(picture.get(), 320, 440), 50));
}

TEST_F(PhotoImportTest, TheSameContentIsTheSamePhoto) {
    Surface picture(photoLike(200, 150));
    const std::string first = jpegFile("a.jpg", picture.get());
    const platform::PhotoImport a = platform::importPhoto(first, photos());
    ASSERT_EQ(a.status, ImageStatus::Ok);
    const std::string copyBytes = readText(copyOf(a));
    const std::string blurBytes = readText(blurOf(a));
    // Encoding the same picture again gives the same bytes, so comparing contents would not reveal
    // a rewrite. The modification time does.
    const auto written = stdfs::last_write_time(copyOf(a));

    // The same bytes under another name, imported again: nothing decoded, nothing rewritten.
    const std::string second = at("renamed.jpg");
    stdfs::copy_file(first, second);
    // The counter is shared by the whole process, so the test compares it with its value just
    // before the import and not with zero.
    const long decodes = platform::imageDecodes();
    const platform::PhotoImport b = platform::importPhoto(second, photos());
    EXPECT_EQ(platform::imageDecodes(), decodes);
    ASSERT_EQ(b.status, ImageStatus::Ok);
    EXPECT_EQ(b.hash, a.hash);
    EXPECT_EQ(b.width, a.width);
    EXPECT_EQ(b.height, a.height);
    EXPECT_EQ(readText(copyOf(b)), copyBytes);
    EXPECT_EQ(readText(blurOf(b)), blurBytes);
    EXPECT_EQ(stdfs::last_write_time(copyOf(b)), written);

    // Other content is another photo.
    Surface other(photoLike(201, 150));
    const platform::PhotoImport c = platform::importPhoto(jpegFile("c.jpg", other.get()), photos());
    ASSERT_EQ(c.status, ImageStatus::Ok);
    EXPECT_NE(c.hash, a.hash);
    // Two photos with two files each; the renamed duplicate added none.
    EXPECT_EQ(photoFiles().size(), 4u);
}

// The other tests compare hashes with one another, which a changed hash function would still
// satisfy. The fixed value below is what catches such a change.
TEST_F(PhotoImportTest, TheNameIsTheContentsEightByteBlake2bHash) {
    // Saved games name an imported photo by it, so it must never change between versions:
    // hashlib.blake2b(content, digest_size=8) of the committed fixture.
    const platform::PhotoImport p =
        platform::importPhoto(VOSTREL_FIXTURE_DIR "/gradient.jpg", photos());
    ASSERT_EQ(p.status, ImageStatus::Ok);
    EXPECT_EQ(p.hash, "4f8d5ff614340613");
    EXPECT_EQ(p.width, 24);
    EXPECT_EQ(p.height, 16);
}

TEST_F(PhotoImportTest, ACopyThatDoesNotReadBackIsMadeAgain) {
    Surface picture(photoLike(120, 90));
    const std::string path = jpegFile("p.jpg", picture.get());
    const platform::PhotoImport first = platform::importPhoto(path, photos());
    ASSERT_EQ(first.status, ImageStatus::Ok);
    const std::string copyBytes = readText(copyOf(first));
    const std::string blurBytes = readText(blurOf(first));
    struct Case {
        const char* what;
        std::function<void()> damage;
    } cases[] = {
        {"blurred variant missing", [&] { stdfs::remove(blurOf(first)); }},
        {"copy missing", [&] { stdfs::remove(copyOf(first)); }},
        {"copy emptied", [&] { writeText(copyOf(first), ""); }},
        {"copy overwritten with text", [&] { writeText(copyOf(first), "not a JPEG at all"); }},
    };
    // The cases run in one folder and build on each other: each import has to restore the full
    // pair before the next case damages it. One bad or missing file of the two is enough to need
    // the repair.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        const platform::PhotoImport again = platform::importPhoto(path, photos());
        ASSERT_EQ(again.status, ImageStatus::Ok);
        EXPECT_EQ(again.hash, first.hash);
        EXPECT_EQ(readText(copyOf(again)), copyBytes) << "the encoder is deterministic";
        EXPECT_EQ(readText(blurOf(again)), blurBytes);
    }
}

TEST_F(PhotoImportTest, ALargePhotoIsKeptAtMostTheImportedSide) {
    Surface picture(photoLike(7000, 700));
    const std::string path = jpegFile("big.jpg", picture.get());
    // Nothing below reads the source pixels, so this large surface is freed before the import
    // needs memory for its own.
    picture.reset();
    const platform::PhotoImport p = platform::importPhoto(path, photos());
    ASSERT_EQ(p.status, ImageStatus::Ok);
    EXPECT_EQ(p.width, platform::kMaxImportedSide);
    // The 10:1 shape is kept: 7000 x 700 scaled to a long side of 6740 gives 700 * 6740 / 7000 =
    // 674. The literal numbers here and below tie the test to the present limit, so changing
    // kMaxImportedSide means changing them too.
    EXPECT_EQ(p.height, 674);
    int w = 0;
    int h = 0;
    ASSERT_TRUE(platform::imageSize(copyOf(p), &w, &h));
    EXPECT_EQ(w, 6740);
    EXPECT_EQ(h, 674);
    // The blurred variant needs no detail: it keeps the side the level photographs have.
    ASSERT_TRUE(platform::imageSize(blurOf(p), &w, &h));
    EXPECT_EQ(w, 2500);
    EXPECT_EQ(h, 250);
}

// A copy made while the limit was smaller stays as it is: the photo is not imported again.
TEST_F(PhotoImportTest, ACopyKeptSmallerBeforeKeepsItsSize) {
    Surface picture(photoLike(1200, 800));
    const std::string path = jpegFile("big.jpg", picture.get());
    const platform::PhotoImport whole = platform::importPhoto(path, photos());
    ASSERT_EQ(whole.status, ImageStatus::Ok);
    EXPECT_EQ(whole.width, 1200) << "a photo below the limit is kept whole";
    Surface older(photoLike(600, 400));
    const std::string olderBytes = jpegOf(older.get(), 92);
    // The name is the hash of the source file, not of the copy, so a different but readable JPEG
    // under it is accepted. Unlike in the damage test above, both files decode, and the import
    // leaves them alone.
    writeText(copyOf(whole), olderBytes);
    writeText(blurOf(whole), jpegOf(older.get(), 80));
    const platform::PhotoImport again = platform::importPhoto(path, photos());
    ASSERT_EQ(again.status, ImageStatus::Ok);
    EXPECT_FALSE(again.made);
    // The reported size is that of the copy on disk, not the 1200 x 800 of the source.
    EXPECT_EQ(again.width, 600);
    EXPECT_EQ(again.height, 400);
    EXPECT_EQ(readText(copyOf(again)), olderBytes);
}

// A photo whose decode at the full side would not fit in the decoding budget is kept smaller,
// at the largest step that fits; one too large even at 2500 is left to the budget's refusal.
TEST_F(PhotoImportTest, APhotoTooLargeToDecodeAtTheFullSideIsKeptAtASideThatFits) {
    Surface small(photoLike(64, 48));
    const std::string jpeg = jpegOf(small.get(), 90);
    auto bytesOf = [](const std::string& s) {
        return std::vector<unsigned char>(s.begin(), s.end());
    };
    // The side is an upper limit, not a target: 6740 for a photo 6000 wide means it is kept whole.
    // At 100 megapixels, half of 11648 is 5824, which still covers a side of 5392. The JPEG cases
    // reuse the data of one 64 x 48 picture, as only the claimed size matters here.
    struct Case {
        const char* what;
        std::string bytes;
        int side;
    } cases[] = {
        {"24 megapixels, decoded whole", withFrameSize(jpeg, 6000, 4000), 6740},
        {"50 megapixels, decoded whole into a smaller copy", withFrameSize(jpeg, 8688, 5792), 5392},
        {"100 megapixels, decoded at half", withFrameSize(jpeg, 11648, 8736), 5392},
        {"a PNG past the pixel bound",
         "\x89PNG\r\n\x1a\n" +
             pngChunk("IHDR", be32(60000) + be32(60000) + std::string("\x08\x02\x00\x00\x00", 5)),
         2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::importSideFor(bytesOf(c.bytes)), c.side);
    }
}

TEST_F(PhotoImportTest, ATurnedPhoneJpegIsKeptUpright) {
    // Stored landscape, as the camera's sensor saw it, with orientation 6.
    Surface stored(quadrants(64, 32));
    const std::string path = at("phone.jpg");
    // Orientation 6 asks for a quarter turn clockwise: 64 x 32 becomes 32 x 64, and the stored
    // lower left quadrant moves to the upper left. The four points checked below are the quadrant
    // centres, so a turn the wrong way or a mirrored picture fails.
    writeText(path, withApp1(jpegOf(stored.get()), exifPayload(6, false)));
    const platform::PhotoImport p = platform::importPhoto(path, photos());
    ASSERT_EQ(p.status, ImageStatus::Ok);
    EXPECT_EQ(p.width, 32);
    EXPECT_EQ(p.height, 64);
    // The copy carries no orientation of its own: its pixels stand upright.
    Surface copy(platform::decodePhoto(copyOf(p), 0));
    ASSERT_TRUE(copy);
    EXPECT_EQ(cairo_image_surface_get_width(copy.get()), 32);
    EXPECT_TRUE(near(pixelAt(copy.get(), 8, 16), kBlue));
    EXPECT_TRUE(near(pixelAt(copy.get(), 24, 16), kRed));
    EXPECT_TRUE(near(pixelAt(copy.get(), 8, 48), kWhite));
    EXPECT_TRUE(near(pixelAt(copy.get(), 24, 48), kGreen));
}

TEST_F(PhotoImportTest, APngIsKeptAsAJpeg) {
    Surface picture(quadrants(40, 30));
    const std::string path = at("shot.png");
    ASSERT_EQ(cairo_surface_write_to_png(picture.get(), path.c_str()), CAIRO_STATUS_SUCCESS);
    const platform::PhotoImport p = platform::importPhoto(path, photos());
    ASSERT_EQ(p.status, ImageStatus::Ok);
    EXPECT_EQ(p.width, 40);
    EXPECT_EQ(p.height, 30);
    EXPECT_EQ(lumaSampling(readText(copyOf(p))), 1);
}

TEST_F(PhotoImportTest, AFileThatIsNoPhotoLeavesNothingBehind) {
    Surface picture(photoLike(64, 48));
    const std::string jpeg = jpegOf(picture.get());
    // A baseline frame header claiming 60000 x 60000 and nothing after it.
    const std::string huge = std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\xEA\x60\xEA\x60\x03", 12) +
                             std::string("\x01\x11\x00\x02\x11\x00\x03\x11\x00", 9);
    // A PNG signature and header chunk claiming the same, with no pixel data.
    const std::string hugePng = std::string(
        "\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR\x00\x00\xEA\x60\x00\x00\xEA\x60"
        "\x08\x02\x00\x00\x00\x00\x00\x00\x00",
        33);
    // 0xEA60 is 60000. The byte strings above are built with explicit lengths because a zero byte
    // would otherwise end them: 33 is the 8-byte PNG signature plus a 25-byte header chunk.
    struct Case {
        const char* what;
        std::string bytes;
        ImageStatus status;
    } cases[] = {
        {"text", "a shopping list", ImageStatus::NotJpegOrPng},
        {"truncated JPEG", jpeg.substr(0, jpeg.size() / 2), ImageStatus::Unreadable},
        {"60000 x 60000", huge, ImageStatus::TooLarge},
        {"60000 x 60000 PNG", hugePng, ImageStatus::TooLarge},
        {"empty", "", ImageStatus::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = at("not-a-photo");
        writeText(path, c.bytes);
        // Captures just the import, so that anything printed on rejecting a file fails the test.
        // Each capture must be ended by GetCapturedStderr before the next case starts one.
        testing::internal::CaptureStderr();
        const platform::PhotoImport p = platform::importPhoto(path, photos());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(p.status, c.status);
        // notKept tells a photo that was read but could not be stored from one that was itself no
        // good; the status alone can be Unreadable for both.
        EXPECT_FALSE(p.notKept);
        EXPECT_EQ(p.hash, "");
        EXPECT_EQ(photoFiles(), std::vector<std::string>{});
    }
    EXPECT_EQ(platform::importPhoto(at("missing.jpg"), photos()).status, ImageStatus::Unreadable);
}

TEST_F(PhotoImportTest, AFolderThatCannotBeMadeIsAFailure) {
    Surface picture(photoLike(64, 48));
    const std::string path = jpegFile("p.jpg", picture.get());
    // A plain file in the way stops the folder from being made even for a user whom permissions
    // would not stop.
    writeText(at("data"), "a file where the data folder belongs");
    const platform::PhotoImport p = platform::importPhoto(path, photos());
    EXPECT_EQ(p.status, ImageStatus::Unreadable);
    EXPECT_TRUE(p.notKept) << "the photo itself was read";
    EXPECT_EQ(p.hash, "");
}

// A game killed while it wrote a copy leaves its temporary file; the next start removes what
// the import names so, and nothing of anyone else's.
TEST_F(PhotoImportTest, WhatAKilledImportLeftHalfWrittenIsRemovedAndNothingElse) {
    Surface picture(photoLike(64, 48));
    const platform::PhotoImport kept =
        platform::importPhoto(jpegFile("p.jpg", picture.get()), photos());
    ASSERT_EQ(kept.status, ImageStatus::Ok);
    const std::vector<std::string> leftovers = {"0123456789abcdef_blur.jpg.tmp",
                                                "0123456789abcdef.jpg.tmp"};
    // Each name misses the import's pattern in some way: no hex digits, capitals, another
    // extension, 15 digits instead of 16, or a character after ".tmp".
    const std::vector<std::string> others = {
        "Urlaub.jpg.tmp",          "0123456789ABCDEF.jpg.tmp",       "0123456789abcdef.png.tmp",
        "0123456789abcde.jpg.tmp", "0123456789abcdef_blur.jpg.tmp~", "notes.tmp"};
    for (const std::string& name : leftovers) writeText(photos() + "/" + name, "half");
    for (const std::string& name : others) writeText(photos() + "/" + name, "theirs");
    // A link under such a name, and a folder: neither is a file the import wrote.
    writeText(at("elsewhere.tmp"), "theirs");
    stdfs::create_symlink(at("elsewhere.tmp"), photos() + "/fedcba9876543210.jpg.tmp");
    stdfs::create_directory(photos() + "/fedcba9876543210_blur.jpg.tmp");

    EXPECT_EQ(platform::removeImportLeftovers(photos()), 2);
    std::vector<std::string> expected = others;
    // photoFiles lists links and folders too, so the two entries that merely bear a matching name
    // must still show up here.
    expected.insert(expected.end(), {kept.hash + ".jpg", kept.hash + "_blur.jpg",
                                     "fedcba9876543210.jpg.tmp", "fedcba9876543210_blur.jpg.tmp"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(photoFiles(), expected);
    EXPECT_EQ(readText(at("elsewhere.tmp")), "theirs");

    // The folder itself a link: what it leads to is not the game's.
    stdfs::create_directory(at("elsewhere"));
    for (const std::string& name : leftovers) writeText(at("elsewhere/" + name), "half");
    stdfs::create_directory_symlink(at("elsewhere"), at("linked"));
    // The names inside match the pattern, so it is the link alone that must hold the removal back.
    EXPECT_EQ(platform::removeImportLeftovers(at("linked")), 0);
    EXPECT_TRUE(stdfs::exists(at("elsewhere/" + leftovers[0])));
    EXPECT_EQ(platform::removeImportLeftovers(at("missing")), 0);
}

}  // namespace
