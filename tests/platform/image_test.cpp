#include "platform/image.h"

#include <cstdint>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

using Rgb = uint32_t;  // 0xRRGGBB

// Writes a lossless PNG with the given opaque pixels, row by row.
void writePng(const std::string& path, int w, int h, const std::vector<Rgb>& pixels) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    auto* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<uint32_t*>(data + y * stride)[x] = pixels[y * w + x];
    cairo_surface_mark_dirty(s);
    ASSERT_EQ(cairo_surface_write_to_png(s, path.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(s);
}

void writeSolidPng(const std::string& path, int w, int h) {
    writePng(path, w, h, std::vector<Rgb>(static_cast<size_t>(w) * h, 0x336699));
}

Rgb pixelAt(cairo_surface_t* s, int x, int y) {
    auto* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    return reinterpret_cast<uint32_t*>(data + y * stride)[x] & 0xFFFFFF;
}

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

struct FitCase {
    int w, h, maxW, maxH, outW, outH;
};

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
        EXPECT_EQ(pixelAt(img.s, img.w() - 1, img.h() - 1), 0x336699u);
    }
}

TEST_F(ImageTest, UnresampledWhenItFits) {
    std::vector<Rgb> px = {0x010203, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x808080};
    writePng(at("p.png"), 3, 2, px);
    Surface img(platform::loadImage(at("p.png"), 100, 100));
    ASSERT_NE(img.s, nullptr);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(pixelAt(img.s, x, y), px[y * 3 + x]);
}

TEST_F(ImageTest, BoxFilterAveragesAndTruncates) {
    writePng(at("row.png"), 3, 1, {0x0A141E, 0x141E28, 0x1E2833});
    Surface one(platform::loadImage(at("row.png"), 1, 1));
    ASSERT_NE(one.s, nullptr);
    ASSERT_EQ(one.w(), 1);
    ASSERT_EQ(one.h(), 1);
    EXPECT_EQ(pixelAt(one.s, 0, 0), 0x141E28u);  // (20, 30, 40); 121 / 3 truncates to 40

    // 5 -> 2 columns: blocks are columns 0..1 and 2..4.
    writePng(at("five.png"), 5, 1, {0x000000, 0x0A0000, 0x640000, 0xC80000, 0xFF0000});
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
    EXPECT_EQ(pixelAt(img.s, 0, 0), 0xFF0000u);
}

TEST_F(ImageTest, UnreadableFileGivesMessageAndNull) {
    std::string missing = at("missing.jpg");
    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::loadImage(missing, 0, 0), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[image] " + missing + " nicht lesbar: can't fopen\n");

    std::string corrupt = at("corrupt.png");
    writeText(corrupt, "\x89PNG\r\n\x1a\n this is not really a picture");
    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::loadImage(corrupt, 100, 100), nullptr);
    std::string msg = testing::internal::GetCapturedStderr();
    std::string prefix = "[image] " + corrupt + " nicht lesbar: ";
    EXPECT_EQ(msg.rfind(prefix, 0), 0u) << msg;
    EXPECT_GT(msg.size(), prefix.size() + 1) << "the decoder's reason is missing";
    EXPECT_EQ(msg.back(), '\n');
}

TEST_F(ImageTest, ImageSizeReadsHeaderOnly) {
    writeSolidPng(at("s.png"), 37, 21);
    int w = 0;
    int h = 0;
    EXPECT_TRUE(platform::imageSize(at("s.png"), &w, &h));
    EXPECT_EQ(w, 37);
    EXPECT_EQ(h, 21);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(platform::imageSize(at("missing.png"), &w, &h));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
