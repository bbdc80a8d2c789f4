// Numbers keep their left-to-right order in the right-to-left languages, and the back arrow
// points the way a right-to-left reader goes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "i18n/i18n.h"
#include "tests/support/text_probe.h"
#include "ui/widgets.h"

namespace {

class Bidi : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(ui::registerBundledFonts()); }
    void TearDown() override { i18n::setLanguage("en"); }
    // Left edges of the pieces, each looked up after the one before it in the text.
    std::vector<double> lefts(const std::string& text, const std::vector<std::string>& pieces) {
        std::vector<double> out;
        size_t from = 0;
        for (const std::string& p : pieces) {
            const size_t at = text.find(p, from);
            EXPECT_NE(at, std::string::npos) << p << " in " << text;
            if (at == std::string::npos) break;
            out.push_back(characterLeft(cr, text, style, at));
            from = at + p.size();
        }
        return out;
    }
    const ui::TextStyle style = ui::textStyle(16, true, 0xFFFFFF);
    TextCanvas canvas;
    cairo_t* cr = canvas.cr;
};

TEST_F(Bidi, NumbersReadLeftToRightInArabicAndHebrew) {
    for (const char* language : {"ar", "he"}) {
        i18n::setLanguage(language);
        const struct {
            const char* what;
            std::string text;
            std::vector<std::string> order;  // as they must stand from left to right
        } cases[] = {
            {"grid", ui::formatGrid(5, 6), {"5", "\u00D7", "6"}},
            {"difficulty button",
             i18n::tr("difficulty.easy") + "\n" + ui::formatGrid(5, 6),
             {"5", "\u00D7", "6"}},
            {"level title", ui::levelTitle(3, 5, 6), {"5", "\u00D7", "6"}},
            {"progress", ui::formatCount(21, 42), {"2", "1", "/", "4", "2"}},
            {"time", ui::formatTime(65000), {"0", "1", ":", "0", "5"}},
            {"long time", ui::formatTime(3723000), {"1", ":", "0", "2", ":", "0", "3"}},
            {"percentage", ui::formatPercent(0.45), {"4", "5", "%"}},
            {"date and time", ui::formatDateTime(0), {"1", "1970", ":"}},
        };
        for (const auto& c : cases) {
            const std::vector<double> x = lefts(c.text, c.order);
            for (size_t i = 1; i < x.size(); ++i) {
                EXPECT_LT(x[i - 1], x[i]) << language << " " << c.what << ": " << c.order[i - 1]
                                          << " before " << c.order[i];
            }
        }
        // The title itself reads right to left: the level's name and number, then its grid.
        const std::string title = ui::levelTitle(3, 5, 6);
        EXPECT_GT(characterLeft(cr, title, style, title.find('3')),
                  characterLeft(cr, title, style, title.find('6')))
            << language;
    }
}

TEST_F(Bidi, BackArrowLeadsTheWayTheLanguageReads) {
    i18n::setLanguage("en");
    const unsigned left = glyphAt(cr, "\u2039", style, 0);
    const unsigned right = glyphAt(cr, "\u203A", style, 0);
    ASSERT_NE(left, right);
    const struct {
        const char* language;
        bool rightToLeft;
    } cases[] = {{"ar", true}, {"he", true}, {"en", false}, {"de", false}, {"ja", false}};
    for (const auto& c : cases) {
        i18n::setLanguage(c.language);
        const std::string label = ui::backLabel();
        const std::string word = i18n::tr("common.back");
        const size_t arrow = label.find("\u2039");
        ASSERT_NE(arrow, std::string::npos) << c.language;
        const size_t wordAt = label.find(word);
        // In a right-to-left line the arrow comes first at the right end, pointing right.
        EXPECT_EQ(characterLeft(cr, label, style, arrow) > characterLeft(cr, label, style, wordAt),
                  c.rightToLeft)
            << c.language;
        EXPECT_EQ(glyphAt(cr, label, style, arrow), c.rightToLeft ? right : left) << c.language;
    }
}

}  // namespace
