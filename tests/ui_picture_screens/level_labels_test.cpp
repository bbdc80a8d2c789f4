/*
 * Checks the wording of level titles and badges in several languages, and that the drawn badge has
 * room for its label. The wording tests compare strings, while the badge test paints onto an
 * off-screen cairo surface and measures the pixels. The active language is shared state, so each
 * test puts English back at its end.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <string>

#include "i18n/i18n.h"
#include "ui/screens/level_labels.h"
#include "ui/screens/solved_screen_view.h"
#include "ui/text.h"
#include "ui/widgets.h"

namespace {

TEST(LevelLabels, TitleAndBadgeInTheActiveLanguage) {
    const struct {
        const char* code;
        const char* title;
        const char* badge;
    } cases[] = {
        {"en", "Level 12", "LVL 12"},
        {"fr", "Niveau 12", "Niv. 12"},
        {"hu", "12. szint", "12. szint"},
        {"ja", "\u30EC\u30D9\u30EB12", "\u30EC\u30D9\u30EB12"},
        {"zh", "\u7B2C 12 \u5173", "\u7B2C 12 \u5173"},
        {"ar", "\u0627\u0644\u0645\u0633\u062A\u0648\u0649 12",
         "\u0627\u0644\u0645\u0633\u062A\u0648\u0649 12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        i18n::setLanguage(c.code);
        EXPECT_EQ(ui::levelLabel(12), c.title);
        EXPECT_EQ(ui::levelBadgeLabel(12), c.badge);
        EXPECT_EQ(ui::levelTitle("level12", 10, 11),
                  std::string(c.title) + ui::kDotSeparator + ui::formatGrid(10, 11));
    }
    // An id that is no level stands in the title as it is, even with Arabic still active from the
    // last case.
    EXPECT_EQ(ui::levelTitle("nowhere", 5, 6),
              "nowhere" + std::string(ui::kDotSeparator) + ui::formatGrid(5, 6));
    i18n::setLanguage("en");
}

// Columns of a row of an ARGB surface: the first and last with any paint, and the first and
// last with the badge's orange text.
struct Extent {
    // The left values start beyond the 300 pixel surface and the right ones at -1, so the first
    // hit replaces both; with no text found, right stays below left.
    int plateLeft = 1 << 20, plateRight = -1, textLeft = 1 << 20, textRight = -1;
};

Extent badgeExtent(int number) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 40);
    cairo_t* cr = cairo_create(surface);
    ui::drawLevelBadge(cr, {2, 0, 296, 40}, number);
    // Cairo must finish pending drawing before the pixels are read directly.
    cairo_surface_flush(surface);
    Extent e;
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < 40; ++y) {
        // Rows are stepped by the stride in bytes, which may be larger than the width needs.
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < 300; ++x) {
            const uint32_t p = row[x];
            if ((p >> 24) == 0) continue;
            e.plateLeft = std::min(e.plateLeft, x);
            e.plateRight = std::max(e.plateRight, x);
            // Text is told from the darker plate by its red channel. Text pixels count towards the
            // plate too, so a label running past the plate would shrink the measured margin below
            // 4.
            if (((p >> 16) & 0xFF) > 0x60) {
                e.textLeft = std::min(e.textLeft, x);
                e.textRight = std::max(e.textRight, x);
            }
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return e;
}

// The plate grows with the label, so the longest of every language stays on it; it stands 8 in
// from the card's corner where a line starts: the card spans x 2 to 298.
TEST(LevelLabels, BadgePlateHoldsTheLabelInEveryLanguage) {
    ASSERT_TRUE(ui::registerBundledFonts());
    for (const i18n::Language& language : i18n::languages()) {
        SCOPED_TRACE(language.code);
        i18n::setLanguage(language.code);
        const Extent e = badgeExtent(40);
        ASSERT_GE(e.textRight, e.textLeft);
        if (language.rtl) {
            // The card ends at 298, so 8 in from there is 290 and the last painted column is 289;
            // from the left, 2 + 8 = 10.
            EXPECT_EQ(e.plateRight, 289);
        } else {
            EXPECT_EQ(e.plateLeft, 10);
        }
        EXPECT_GE(e.textLeft, e.plateLeft + 4);
        EXPECT_LE(e.textRight, e.plateRight - 4);
    }
    i18n::setLanguage("en");
}

}  // namespace
