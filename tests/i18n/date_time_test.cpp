/*
 * Checks that dates and times are written the way the selected language or a given pattern asks.
 * One fixed time feeds both tests, so a changed result points to the language's format or to the
 * pattern code. The first test selects the listed languages in turn and leaves the last one
 * selected, while the second hands over its own patterns.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <string>

#include "i18n/i18n.h"

namespace {

// 7 March 2026, 9:05: day, month and hour of one digit show each language's order and padding.
std::tm morning() {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so 2026 is stored as 126 and March as 2.
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 9;
    t.tm_min = 5;
    return t;
}

TEST(I18nDateTime, EachLanguageWritesItsOwnOrderAndSeparators) {
    const std::map<std::string, std::string> expected = {
        {"de", "07.03.2026 09:05"},   {"en", "3/7/2026 09:05"},    {"fr", "07/03/2026 09:05"},
        {"es", "7/3/2026 9:05"},      {"it", "07/03/2026 09:05"},  {"pt", "07/03/2026 09:05"},
        {"nl", "7-3-2026 09:05"},     {"pl", "07.03.2026 09:05"},  {"cs", "7. 3. 2026 9:05"},
        {"hu", "2026. 03. 07. 9:05"}, {"ro", "07.03.2026 09:05"},  {"sv", "2026-03-07 09:05"},
        {"da", "07.03.2026 09.05"},   {"fi", "7.3.2026 9.05"},     {"el", "7/3/2026 09:05"},
        {"tr", "07.03.2026 09:05"},   {"ru", "07.03.2026 09:05"},  {"ja", "2026/03/07 9:05"},
        {"zh", "2026/3/7 09:05"},     {"ko", "2026. 3. 7. 09:05"}, {"ar", "7/3/2026 09:05"},
        {"he", "7.3.2026 9:05"},
    };
    // Walking the library's list, not the table, makes a newly added language without a row stop
    // the test at the assertion, before the end iterator is read.
    for (const i18n::Language& language : i18n::languages()) {
        SCOPED_TRACE(language.code);
        const auto it = expected.find(language.code);
        ASSERT_NE(it, expected.end()) << "no case for this language";
        i18n::setLanguage(language.code);
        EXPECT_EQ(i18n::formatDateTime(morning()), it->second);
    }
}

TEST(I18nDateTime, PatternTokensAndLiterals) {
    std::tm late = morning();
    late.tm_mon = 11;
    late.tm_mday = 24;
    late.tm_hour = 23;
    late.tm_min = 59;
    // A lone d, M or H drops the leading zero but a lone m keeps it, so 9:05 gives "9 05"; one,
    // two or four y all give the full year.
    const struct {
        const char* pattern;
        std::tm time;
        const char* text;
    } cases[] = {
        {"d M H m", morning(), "7 3 9 05"},
        {"dd MM HH mm", morning(), "07 03 09 05"},
        {"d M H m", late, "24 12 23 59"},
        {"y yy yyyy", late, "2026 2026 2026"},
        {"y年M月d日 H時", late, "2026年12月24日 23時"},
        {"", late, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(i18n::formatDateTime(c.time, c.pattern), c.text) << c.pattern;
    }
}

}  // namespace
