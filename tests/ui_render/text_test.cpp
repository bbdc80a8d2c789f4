/*
 * Exercises text measuring, drawing, shrinking and cutting against real cairo surfaces. Widths
 * from measureText serve as the yardstick: expected sizes are derived from a measured full width
 * rather than fixed pixel counts. Tests of placement draw white text on an empty canvas and scan
 * its pixels for ink, comparing the outermost columns with the anchor. style() and width() keep
 * font size and sample equal between the calls being compared.
 */
#include "ui/text.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// An ARGB32 surface starts out fully transparent, so a pixel with alpha is one that was drawn.
// Measuring needs just a context, hence the 1 by 1 canvases.
struct Canvas {
    Canvas(int w, int h) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cr = cairo_create(surface);
    }
    ~Canvas() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // Leftmost and rightmost columns with any ink, in all rows or in rows [top, bottom).
    void inkColumns(int* left, int* right, int top = 0, int bottom = -1) {
        // Cairo may hold drawing back; the pixels can be read directly only after a flush.
        cairo_surface_flush(surface);
        const int w = cairo_image_surface_get_width(surface);
        const int h = bottom < 0 ? cairo_image_surface_get_height(surface) : bottom;
        *left = w;
        *right = -1;
        for (int y = top; y < h; ++y) {
            // Rows are stride bytes apart, which may exceed w * 4, so the offset is taken in bytes
            // before the cast.
            const auto* row =
                reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) +
                                                  y * cairo_image_surface_get_stride(surface));
            for (int x = 0; x < w; ++x) {
                // ARGB32 keeps alpha in the top byte of the native-endian word, so faint
                // antialiased edges count as ink too. With no ink at all, left stays w and right
                // stays -1.
                if (row[x] >> 24) {
                    *left = std::min(*left, x);
                    *right = std::max(*right, x);
                }
            }
        }
    }
    cairo_surface_t* surface;
    cairo_t* cr;
};

const char* kSample = "Pelvaro fits the text";

ui::TextStyle style(double size) {
    ui::TextStyle s;
    s.size = size;
    s.color = 0xFFFFFF;
    return s;
}

double width(cairo_t* cr, const ui::TextStyle& s, const char* text = kSample) {
    double w = -1, h = -1;
    ui::measureText(cr, text, s, &w, &h);
    return w;
}

TEST(Text, FittingShrinksByTheRatioButNotBelowMinScale) {
    Canvas c(1, 1);
    const ui::TextStyle full = style(20);
    const double w = width(c.cr, full);
    ASSERT_GT(w, 100);

    const struct {
        double maxWidth;  // as a share of the full width
        double factor;    // expected scale of the font size
    } cases[] = {
        {100.0 / 250.0, 0.6},  // would need 0.4: floored at minScale
        {100.0 / 120.0, -1},   // exactly maxWidth / width
        {100.0 / 90.0, 1.0},   // already fits: never grows
        {1.0, 1.0},            // exactly as wide as allowed
    };
    for (const auto& k : cases) {
        ui::TextStyle s = full;
        s.maxWidth = w * k.maxWidth;
        // A negative factor marks the case without a fixed number; there it is maxWidth / w, 100 /
        // 120 or about 0.83, so size 20 becomes about 16.7.
        const double factor = k.factor > 0 ? k.factor : s.maxWidth / w;
        const double fitted = width(c.cr, s);
        // Equality holds because a fitted text is laid out at the smaller font size; the looser
        // check below allows for glyph widths not scaling exactly with it.
        EXPECT_EQ(fitted, width(c.cr, style(20 * factor))) << k.maxWidth;
        EXPECT_NEAR(fitted, w * factor, w * 0.03) << k.maxWidth;
    }

    ui::TextStyle lower = full;
    // 0.3 is below the lowered floor as well, so the text stays wider than maxWidth and its width
    // matches size 8.
    lower.maxWidth = w * 0.3;
    lower.minScale = 0.4;
    EXPECT_EQ(width(c.cr, lower), width(c.cr, style(20 * 0.4)));
}

TEST(Text, BytesThatAreNoUtf8ShowAsReplacementCharactersWithoutComplaint) {
    Canvas c(400, 50);
    testing::internal::CaptureStderr();
    // FC and the two E9 are Latin-1 letters, invalid here as UTF-8; each such byte is to become
    // one U+FFFD, as the last check spells out.
    const double latin1 = width(c.cr, style(20), "M\xFCller \xE9t\xE9.jpg");
    ui::drawText(c.cr, 10, 10, "M\xFCller \xE9t\xE9.jpg", style(20));
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_EQ(console, "");
    EXPECT_DOUBLE_EQ(latin1, width(c.cr, style(20), "M\uFFFDller \uFFFDt\uFFFD.jpg"));
}

TEST(Text, CutToFitKeepsWholeCharactersAtTheEndAsked) {
    Canvas c(50, 50);
    const std::string text = "Ürlaub ßüd 日本 Strandbilder";
    const double whole = width(c.cr, style(20), text.c_str());
    EXPECT_EQ(ui::cutToFit(c.cr, text, style(20), whole), text);
    const std::string tail = ui::cutToFit(c.cr, text, style(20), whole / 2);
    const std::string head = ui::cutToFit(c.cr, text, style(20), whole / 2, ui::CutEnd::Head);
    const std::string ellipsis = "\u2026";
    ASSERT_GT(tail.size(), ellipsis.size());
    EXPECT_EQ(tail.substr(tail.size() - ellipsis.size()), ellipsis);
    // rfind with position 0 tests for a prefix: what precedes the ellipsis must be the untouched
    // start of the text.
    EXPECT_EQ(text.rfind(tail.substr(0, tail.size() - ellipsis.size()), 0), 0u);
    EXPECT_EQ(head.rfind(ellipsis, 0), 0u);
    const std::string kept = head.substr(ellipsis.size());
    EXPECT_EQ(text.substr(text.size() - kept.size()), kept);
    for (const std::string& cut : {tail, head}) {
        SCOPED_TRACE(cut);
        EXPECT_LE(width(c.cr, style(20), cut.c_str()), whole / 2);
        // Umlauts take two bytes and the Japanese characters three, so a cut at a byte count could
        // split one.
        EXPECT_TRUE(g_utf8_validate(cut.data(), static_cast<gssize>(cut.size()), nullptr));
    }
    // The composed text is what must fit, and what comes back.
    const auto framed = [](const std::string& t) { return "[" + t + "] 5×6"; };
    const std::string title =
        ui::cutToFit(c.cr, text, style(20), whole / 2, ui::CutEnd::Tail, framed);
    // The bracket survives as the first character because cutting happens inside the frame, not on
    // the framed string.
    EXPECT_EQ(title.rfind("[", 0), 0u);
    EXPECT_LE(width(c.cr, style(20), title.c_str()), whole / 2);
    EXPECT_EQ(ui::cutToFit(c.cr, text, style(20), 0), ellipsis) << "nothing fits: only the mark";
}

TEST(Text, EmptyTextMeasuresZeroWideAndDrawsNothing) {
    Canvas c(50, 50);
    // Starting from -1 tells a written 0 from an untouched variable.
    double w = -1, h = -1;
    ui::measureText(c.cr, "", style(20), &w, &h);
    EXPECT_EQ(w, 0);
    ui::drawText(c.cr, 10, 10, "", style(20));
    ui::drawTextCentered(c.cr, 25, 25, "", style(20));
    int left, right;
    c.inkColumns(&left, &right);
    EXPECT_EQ(right, -1);
}

TEST(Text, AlignmentAnchorsAtX) {
    const char* text = "HHHH";
    for (int align : {0, 1, 2}) {
        Canvas c(600, 60);
        ui::TextStyle s = style(20);
        s.align = align;
        const double w = width(c.cr, s, text);
        ui::drawText(c.cr, 300, 10, text, s);
        int left, right;
        c.inkColumns(&left, &right);
        // With w = 80 the box starts at 300, 260 or 220 for align 0, 1 and 2.
        const double start = 300 - (align == 1 ? w * 0.5 : align == 2 ? w : 0);
        // Ink sits within the logical box, a few pixels of side bearing inside its ends.
        EXPECT_GE(left, start - 1) << align;
        EXPECT_LE(left, start + 4) << align;
        EXPECT_LE(right, start + w) << align;
        EXPECT_GE(right, start + w - 5) << align;
    }
}

TEST(Text, CenteredTextSitsOnThePoint) {
    Canvas c(400, 100);
    const ui::TextStyle s = style(20);
    ui::drawTextCentered(c.cr, 200, 50, "HHHH", s);
    int left, right;
    c.inkColumns(&left, &right);
    EXPECT_NEAR((left + right) / 2.0, 200, 2);
}

// A two-line label centred on a point centres each line; anchored at its start, each line
// starts there.
TEST(Text, LinesOfMultiLineTextFollowTheAnchor) {
    const char* text = "HHHHHHHH\nHH";
    for (const bool centred : {true, false}) {
        Canvas c(400, 100);
        ui::TextStyle s = style(20);
        double w = 0, h = 0;
        ui::measureText(c.cr, text, s, &w, &h);
        if (centred) {
            ui::drawTextCentered(c.cr, 200, 50, text, s);
        } else {
            // Starting half the height above 50 puts the break between the two lines at row 50,
            // where the scans below split the canvas.
            ui::drawText(c.cr, 100, 50 - h * 0.5, text, s);
        }
        int firstLeft, firstRight, secondLeft, secondRight;
        c.inkColumns(&firstLeft, &firstRight, 0, 50);
        c.inkColumns(&secondLeft, &secondRight, 50, 100);
        ASSERT_GT(secondRight, secondLeft) << centred;
        // Eight letters against two: this confirms that each half holds its own line before the
        // positions are compared.
        ASSERT_GT(firstRight - firstLeft, 2 * (secondRight - secondLeft)) << centred;
        if (centred) {
            EXPECT_NEAR((firstLeft + firstRight) / 2.0, 200, 2);
            EXPECT_NEAR((secondLeft + secondRight) / 2.0, 200, 2);
        } else {
            EXPECT_NEAR(secondLeft, firstLeft, 1);
        }
    }
}

// The layout is kept while the context stays the same, but its transformation may have
// changed (or a new context may sit at a destroyed one's address): measurements must follow
// the transformation in use, not the one the layout was made with.
TEST(Text, ReusedLayoutFollowsTheContextsCurrentTransformation) {
    const ui::TextStyle s = style(13.3);
    const char* text = "illuminating little lines of text, measured at a small size";
    Canvas fresh(1, 1);
    cairo_scale(fresh.cr, 3, 3);
    const double scaledWidth = width(fresh.cr, s, text);

    Canvas reused(1, 1);
    const double plainWidth = width(reused.cr, s, text);
    ASSERT_NE(plainWidth, scaledWidth) << "the sample must depend on the transformation";
    cairo_scale(reused.cr, 3, 3);
    EXPECT_EQ(width(reused.cr, s, text), scaledWidth);
    // Going back checks the other direction, with a layout last used at scale 3.
    cairo_identity_matrix(reused.cr);
    EXPECT_EQ(width(reused.cr, s, text), plainWidth);
}

}  // namespace
