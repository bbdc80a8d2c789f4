/*
 * Draws with the shape helpers onto small in-memory cairo surfaces and checks the result in two
 * ways. Path geometry is compared through pathData, which flattens a cairo path into numbers;
 * painted output is compared through Canvas::alpha, which reads single device pixels. The shadow
 * tests count alpha steps outward from a square, so they depend on how many layers the shadow is
 * built from.
 */
#include "ui/draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

// A transparent ARGB32 canvas with its context, optionally pre-scaled.
struct Canvas {
    // w and h are device pixels; scale affects only what is drawn afterwards. A logical 60 x 60
    // scene at scale 8 therefore needs a 480 x 480 canvas.
    explicit Canvas(int w, int h, double scale = 1.0) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cr = cairo_create(surface);
        cairo_scale(cr, scale, scale);
    }
    ~Canvas() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    int alpha(int x, int y) {
        // Cairo may hold back drawing, so the surface must be flushed before its memory is read.
        cairo_surface_flush(surface);
        const unsigned char* row =
            cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        // ARGB32 pixels are native-endian 32-bit words with alpha in the top byte, so the shift
        // works on either byte order.
        return reinterpret_cast<const uint32_t*>(row)[x] >> 24;
    }
    cairo_surface_t* surface;
    cairo_t* cr;
};

std::vector<double> pathData(cairo_t* cr) {
    cairo_path_t* p = cairo_copy_path(cr);
    std::vector<double> out;
    // A segment's length counts its header too: a line is 2 elements, a curve 4. The points are
    // therefore at offsets 1 to length - 1, and adding length reaches the next header.
    for (int i = 0; i < p->num_data; i += p->data[i].header.length) {
        out.push_back(p->data[i].header.type);
        for (int j = 1; j < p->data[i].header.length; ++j) {
            out.push_back(p->data[i + j].point.x);
            out.push_back(p->data[i + j].point.y);
        }
    }
    cairo_path_destroy(p);
    return out;
}

std::vector<double> roundedPath(const ui::Rect& r, double radius) {
    // A path is not clipped to its surface, so one pixel is enough here.
    Canvas c(1, 1);
    ui::roundedRectPath(c.cr, r, radius);
    return pathData(c.cr);
}

TEST(Draw, RoundedRectRadiusIsClampedToHalfTheShorterSide) {
    const ui::Rect r{5, 7, 40, 20};
    // The shorter side is 20, so the limit is 10 and a radius of 50 must give the same path.
    // Radius 9 must differ, which shows that the comparison notices the radius.
    EXPECT_EQ(roundedPath(r, 50), roundedPath(r, 10));
    EXPECT_NE(roundedPath(r, 9), roundedPath(r, 10));

    Canvas c(60, 40);
    ui::fillRoundedRect(c.cr, r, 50, 0xFFFFFF, 1.0);
    EXPECT_EQ(c.alpha(5, 7), 0);      // corner cut away
    EXPECT_EQ(c.alpha(25, 7), 255);   // top edge between the arcs
    EXPECT_EQ(c.alpha(15, 17), 255);  // the arcs meet at half height
}

TEST(Draw, ZeroRadiusIsAPlainRectangle) {
    Canvas c(60, 40);
    ui::fillRoundedRect(c.cr, ui::Rect{5, 7, 40, 20}, 0, 0xFFFFFF, 1.0);
    EXPECT_EQ(c.alpha(5, 7), 255);
    // The rectangle covers x 5 to 45 and y 7 to 27 with exclusive ends, so (44, 26) is its last
    // pixel.
    EXPECT_EQ(c.alpha(44, 26), 255);
    EXPECT_EQ(c.alpha(45, 26), 0);
    EXPECT_EQ(c.alpha(4, 7), 0);
}

TEST(Draw, ColorBytesBecomeComponents) {
    Canvas c(1, 1);
    ui::setColor(c.cr, 0xFF336699, 0.25);  // the top byte is ignored
    double r, g, b, a;
    cairo_pattern_get_rgba(cairo_get_source(c.cr), &r, &g, &b, &a);
    EXPECT_DOUBLE_EQ(r, 0x33 / 255.0);
    EXPECT_DOUBLE_EQ(g, 0x66 / 255.0);
    EXPECT_DOUBLE_EQ(b, 0x99 / 255.0);
    EXPECT_DOUBLE_EQ(a, 0.25);
}

// Shadow of a square filled with alpha 1, sampled along the middle row outward from its
// right edge at x = 40 (device pixels). Returns the distinct non-zero alpha levels, outer
// first.
std::vector<int> shadowLevels(double blur, double scale) {
    Canvas c(static_cast<int>(60 * scale), static_cast<int>(60 * scale), scale);
    cairo_rectangle(c.cr, 20, 20, 20, 20);
    const std::vector<double> before = pathData(c.cr);
    ui::softShadowFromPath(c.cr, 0, 0, blur, 0x000000, 1.0);
    EXPECT_EQ(pathData(c.cr), before) << "the path must be unchanged";
    std::vector<int> levels;
    const int y = static_cast<int>(30 * scale);
    // Stops at the square's edge, so only the shadow outside it is sampled. Neighbouring pixels of
    // equal alpha count as one level.
    for (int x = static_cast<int>(60 * scale) - 1; x >= static_cast<int>(40 * scale); --x) {
        const int a = c.alpha(x, y);
        if (a != 0 && (levels.empty() || levels.back() != a)) levels.push_back(a);
    }
    return levels;
}

TEST(Draw, SoftShadowLayerCounts) {
    const struct {
        double blur, scale;
        size_t layers;
    } cases[] = {{0.5, 8.0, 2}, {1.0, 8.0, 2}, {6.0, 1.0, 6}, {2.5, 4.0, 2}, {3.0, 1.0, 3}};
    // The scales make narrow rings wide enough to sample: a blur of 0.5 at scale 8 spans 4 pixels.
    // Blurs of 0.5 and 1.0 still give two layers.
    for (const auto& k : cases) {
        const std::vector<int> levels = shadowLevels(k.blur, k.scale);
        ASSERT_EQ(levels.size(), k.layers) << "blur " << k.blur;
        // The outermost ring is one layer of alpha / n.
        EXPECT_NEAR(levels.front(), 255.0 / k.layers, 1.0) << "blur " << k.blur;
    }
}

TEST(Draw, SoftShadowIsOffsetAndReachesTheBlur) {
    Canvas c(80, 80);
    cairo_rectangle(c.cr, 20, 20, 20, 20);
    ui::softShadowFromPath(c.cr, 10, 5, 6, 0x000000, 1.0);
    // Shadow spans 20 + 10 - 6 .. 40 + 10 + 6 horizontally on the row y = 35.
    EXPECT_EQ(c.alpha(23, 35), 0);
    // The square itself is not filled, so alpha here comes from the shadow alone.
    EXPECT_GT(c.alpha(24, 35), 0);
    EXPECT_GT(c.alpha(55, 35), 0);
    EXPECT_EQ(c.alpha(56, 35), 0);
}

TEST(Draw, CirclesAndLines) {
    Canvas c(40, 40);
    ui::fillCircle(c.cr, 10, 10, 5, 0xFFFFFF, 1.0);
    EXPECT_EQ(c.alpha(10, 10), 255);
    EXPECT_EQ(c.alpha(10, 3), 0);
    ui::strokeCircle(c.cr, 30, 10, 5, 2, 0xFFFFFF, 1.0);
    EXPECT_EQ(c.alpha(30, 10), 0);
    // Radius 5 with width 2 covers distances 4 to 6 from the centre, so the ring starts at x = 34
    // and the centre stays empty.
    EXPECT_GT(c.alpha(34, 10), 200);
    // Set to show that drawLine uses its own cap: a round one would reach x = 20.5 and tint pixel
    // 20.
    cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
    ui::drawLine(c.cr, 5, 30.5, 20, 30.5, 1, 0xFFFFFF, 1.0);
    EXPECT_EQ(c.alpha(12, 30), 255);
    EXPECT_EQ(c.alpha(20, 30), 0);  // butt cap: nothing beyond the end point
}

}  // namespace
