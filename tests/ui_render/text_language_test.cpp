// The bundled CJK font holds the Japanese forms beside the Chinese ones; the text path picks
// them by the language of the text.
#include <gtest/gtest.h>

#include "i18n/i18n.h"
#include "tests/support/text_probe.h"
#include "ui/text.h"

namespace {

class TextLanguage : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(onlyBundledFonts()); }
    unsigned glyph(const char* character, const char* language) {
        ui::TextStyle s = ui::textStyle(20, false, 0xFFFFFF);
        s.language = language;
        return glyphAt(canvas.cr, character, s, 0);
    }
    TextCanvas canvas;
};

// Characters of the Japanese catalogue ("設定", "直", "言語", "選", "続ける") whose Japanese
// form differs from the Chinese one.
const char* const kDiffering[] = {"直", "設", "定", "言", "語", "選", "続"};

TEST_F(TextLanguage, JapaneseTextShowsTheJapaneseForms) {
    for (const char* c : kDiffering) {
        const unsigned zh = glyph(c, "zh");
        ASSERT_NE(zh, 0u) << c;
        EXPECT_NE(glyph(c, "ja"), zh) << c;
        // The font's forms for text of no CJK language are the Simplified Chinese ones.
        EXPECT_EQ(glyph(c, "en"), zh) << c;
    }
}

TEST_F(TextLanguage, TextWithoutALanguageOfItsOwnFollowsTheActiveCatalogue) {
    const unsigned ja = glyph("直", "ja");
    const unsigned zh = glyph("直", "zh");
    ASSERT_NE(ja, zh);
    for (const char* active : {"ja", "zh", "ja", "de"}) {
        i18n::setLanguage(active);
        EXPECT_EQ(glyph("直", nullptr), std::string(active) == "ja" ? ja : zh) << active;
    }
}

}  // namespace
