/*
 * Checks how a language is selected, how a key is turned into text and how placeholders are filled
 * in. The selected language is state shared by the whole process, and the tests that change it do
 * not put it back. A test that depends on a language therefore has to select it first, except the
 * opening one, which looks at the initial state.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "i18n/catalogs.h"
#include "i18n/i18n.h"

namespace {

// Has to run before anything in the process calls setLanguage, so it stays first among these
// tests.
TEST(I18nTr, EnglishBeforeAnyLanguageIsSet) {
    EXPECT_EQ(i18n::currentLanguage(), "en");
    EXPECT_EQ(i18n::tr("menu.quit"), "Quit");
    EXPECT_FALSE(i18n::currentIsRtl());
}

TEST(I18nTr, UnknownKeyComesBackUnchanged) {
    EXPECT_EQ(i18n::tr("no.such.key"), "no.such.key");
    EXPECT_EQ(i18n::tr(""), "");
    i18n::setLanguage("ja");
    EXPECT_EQ(i18n::tr("no.such.key"), "no.such.key");
}

TEST(I18nTr, SelectsTheRequestedCatalogue) {
    i18n::setLanguage("de");
    EXPECT_EQ(i18n::currentLanguage(), "de");
    EXPECT_EQ(i18n::tr("common.back"), "Zurück");
    i18n::setLanguage("en");
    EXPECT_EQ(i18n::tr("common.back"), "Back");
}

TEST(I18nTr, UnsupportedCodesFallBackToEnglish) {
    // Codes are matched exactly: upper case, a region or a leading blank is not tidied up, unlike
    // in the detection from the environment.
    for (const char* code : {"xx", "DE", "de_DE", " en"}) {
        SCOPED_TRACE(code);
        // Starting from French shows that English comes from the fallback and is not left over
        // from the previous code.
        i18n::setLanguage("fr");
        i18n::setLanguage(code);
        EXPECT_EQ(i18n::currentLanguage(), "en");
        EXPECT_EQ(i18n::tr("menu.quit"), "Quit");
    }
}

TEST(I18nTr, EmptyCodeFollowsTheSystem) {
    // These three take precedence over LANG, so a value from the machine running the test would
    // otherwise decide.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
    setenv("LANG", "it_IT.UTF-8", 1);
    i18n::setLanguage("");
    EXPECT_EQ(i18n::currentLanguage(), "it");
}

TEST(I18nTr, OnlyArabicAndHebrewAreRightToLeft) {
    for (const i18n::Language& lang : i18n::languages()) {
        SCOPED_TRACE(lang.code);
        i18n::setLanguage(lang.code);
        EXPECT_EQ(i18n::currentLanguage(), lang.code);
        EXPECT_EQ(i18n::currentIsRtl(), lang.code == "ar" || lang.code == "he");
    }
}

TEST(I18nTr, LanguagesCopyTheTable) {
    const auto& langs = i18n::languages();
    // The loop indexes langs up to kCatalogCount, so a shorter list has to end the test here.
    ASSERT_EQ(langs.size(), static_cast<std::size_t>(i18n_data::kCatalogCount));
    for (int i = 0; i < i18n_data::kCatalogCount; ++i) {
        const auto& cat = i18n_data::kCatalogs[i];
        EXPECT_EQ(langs[i].code, cat.code);
        EXPECT_EQ(langs[i].nativeName, cat.nativeName);
        EXPECT_EQ(langs[i].englishName, cat.englishName);
        EXPECT_EQ(langs[i].rtl, cat.rtl);
    }
    // Ties Arabic to index 20; reordering the table or inserting a language before it means
    // changing this line.
    EXPECT_EQ(langs[20].nativeName, "العربية");
}

TEST(I18nTr, ReplacesPlaceholders) {
    i18n::setLanguage("en");
    EXPECT_EQ(i18n::tr("difficulty.pieces", {{"count", "42"}}), "42 pieces");
    EXPECT_EQ(i18n::tr("levels.lockedMessage", {{"prev", "3"}, {"level", "4"}}),
              "Solve at least one difficulty of level 3 first to unlock level 4.");
    // A placeholder without a matching parameter stays in the text, whether the list is empty or
    // names something else.
    EXPECT_EQ(i18n::tr("solved.time", {}), "Time: {{time}}");
    EXPECT_EQ(i18n::tr("solved.time", {{"count", "1"}}), "Time: {{time}}");
}

// Unknown keys come back as they are, so they serve as templates of any shape.
TEST(I18nTr, ReplacementEdgeCases) {
    struct Case {
        const char* key;
        std::vector<std::pair<std::string, std::string>> params;
        const char* expected;
    };
    // Parameters are applied one after another, and text just inserted is not searched again for
    // the same name, so a value containing its own placeholder cannot loop. A later parameter does
    // see it: with a={{b}} and b=B, "{{a}}" becomes "{{b}}" and then "B".
    const Case cases[] = {
        {"{{a}}-{{a}}{{a}}", {{"a", "x"}}, "x-xx"},
        {"{{a}}", {{"a", "{{a}}"}}, "{{a}}"},
        {"{{a}}{{a}}", {{"a", "<{{a}}>"}}, "<{{a}}><{{a}}>"},
        {"{{a}}", {{"a", "{{b}}"}, {"b", "B"}}, "B"},
        {"{{b}}{{a}}", {{"b", "{{a}}"}, {"a", "A"}}, "AA"},
        {"{{a}}", {{"a", ""}}, ""},
        {"{{{a}}}", {{"a", "1"}}, "{1}"},
        {"{{a}} {{ a }} {a}", {{"a", "1"}}, "1 {{ a }} {a}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(i18n::tr(c.key, c.params), c.expected);
    }
}

TEST(I18nTr, PlaceholdersWorkInEveryLanguage) {
    for (const i18n::Language& lang : i18n::languages()) {
        SCOPED_TRACE(lang.code);
        i18n::setLanguage(lang.code);
        // Neither number occurs inside the other, so finding both proves that the translation uses
        // both placeholders.
        std::string text = i18n::tr("levels.lockedMessage", {{"prev", "17"}, {"level", "18"}});
        EXPECT_EQ(text.find("{{"), std::string::npos);
        EXPECT_NE(text.find("17"), std::string::npos);
        EXPECT_NE(text.find("18"), std::string::npos);
    }
}

}  // namespace
