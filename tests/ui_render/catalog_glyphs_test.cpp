// Every text of every catalogue must be drawable with the bundled fonts alone, whatever
// fonts the player's system has.
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include "i18n/catalogs.h"
#include "tests/support/text_probe.h"
#include "ui/text.h"

namespace {

// One layout, created on the canvas's cairo context, serves every text of a test. unknownGlyphs
// replaces its font and its text on each call, so no earlier call affects the count.
class CatalogGlyphs : public ::testing::Test {
  protected:
    void SetUp() override {
        // Checked before the layout exists, because a count of 0 says something about the bundled
        // fonts only while no system font can answer.
        ASSERT_TRUE(onlyBundledFonts());
        layout = pango_cairo_create_layout(canvas.cr);
    }
    void TearDown() override { g_object_unref(layout); }
    int unknownGlyphs(const char* text, bool bold) {
        PangoFontDescription* font = pango_font_description_new();
        pango_font_description_set_family(font, ui::kFontFamily);
        // Pango counts in units of 1/1024, so this is 16 device units regardless of the font map's
        // resolution.
        pango_font_description_set_absolute_size(font, 16 * PANGO_SCALE);
        pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_layout_set_font_description(layout, font);
        // The layout keeps its own copy of the description, so this one can be freed at once.
        pango_font_description_free(font);
        pango_layout_set_text(layout, text, -1);
        return pango_layout_get_unknown_glyphs_count(layout);
    }
    TextCanvas canvas;
    PangoLayout* layout = nullptr;
};

TEST_F(CatalogGlyphs, SystemFontsAreOutOfReach) {
    EXPECT_EQ(unknownGlyphs("Puzzle", false), 0);
    EXPECT_GT(unknownGlyphs("\u0E1B\u0E23\u0E34\u0E28\u0E19\u0E32", false), 0)  // Thai
        << "a system font answered: the check below would prove nothing";
}

TEST_F(CatalogGlyphs, EveryTextOfEveryCatalogueHasGlyphs) {
    for (const i18n_data::Catalog& cat : i18n_data::kCatalogs) {
        EXPECT_EQ(unknownGlyphs(cat.nativeName, false), 0) << cat.code << " native name";
        for (int i = 0; i < cat.entryCount; ++i) {
            const i18n_data::Entry& e = cat.entries[i];
            // Bold may come from a different font file with its own coverage, so each text is
            // measured in both weights.
            for (bool bold : {false, true})
                EXPECT_EQ(unknownGlyphs(e.text, bold), 0)
                    << cat.code << " " << e.key << (bold ? " bold" : "") << ": " << e.text;
        }
    }
}

}  // namespace
