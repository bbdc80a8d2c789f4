/*
 * Checks the built-in translation tables against each other, with the English catalogue as the
 * reference for keys, placeholders and credits. The helpers pull placeholders out of a text,
 * validate its UTF-8 and look for no-break spaces around a byte offset; the tests run them over
 * the entries of kCatalogs. Several tests pair a translation with its English text by index alone,
 * which means something only while EveryCatalogMatchesEnglish holds. Nothing is modified, so the
 * tests can run in any order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "i18n/catalogs.h"

namespace {

using i18n_data::Catalog;
using i18n_data::kCatalogCount;
using i18n_data::kCatalogs;

// The fixed index relies on the table order that TableOrderAndDirection pins, where "en" comes
// second.
const Catalog& english() {
    return kCatalogs[1];
}

// The "{{name}}" placeholders of a text; an opening "{{" without a closing "}}" counts
// as the name "<unclosed>".
std::multiset<std::string> placeholders(const std::string& text) {
    std::multiset<std::string> names;
    std::size_t pos = text.find("{{");
    while (pos != std::string::npos) {
        // Searching from pos + 2 skips the opening braces, so an empty "{{}}" yields an empty
        // name. In "{{a}} of {{b}}" the first pass takes "a" and resumes after its "}}", the
        // second takes "b".
        std::size_t end = text.find("}}", pos + 2);
        if (end == std::string::npos) {
            names.insert("<unclosed>");
            break;
        }
        names.insert(text.substr(pos + 2, end - pos - 2));
        pos = text.find("{{", end + 2);
    }
    return names;
}

// Drops repeats, so a translation may use a placeholder more often than English does, but may
// neither lose one nor invent one.
std::set<std::string> distinct(const std::multiset<std::string>& names) {
    return {names.begin(), names.end()};
}

// Decodes one character per round: the lead byte gives the number of continuation bytes and the
// top bits of the code point, and each continuation byte adds six more bits.
bool validUtf8(const char* s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    while (*p) {
        int extra = 0;
        unsigned int cp = 0;
        if (*p < 0x80) {
            ++p;
            continue;
        } else if ((*p & 0xE0) == 0xC0) {
            extra = 1;
            cp = *p & 0x1F;
        } else if ((*p & 0xF0) == 0xE0) {
            extra = 2;
            cp = *p & 0x0F;
        } else if ((*p & 0xF8) == 0xF0) {
            extra = 3;
            cp = *p & 0x07;
        } else {
            return false;
        }
        ++p;
        for (int i = 0; i < extra; ++i, ++p) {
            // The terminating zero fails this test too, so a sequence cut off at the end of the
            // text returns false before p can pass the terminator.
            if ((*p & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (*p & 0x3F);
        }
        // Smallest code point for each sequence length, indexed by extra, to refuse overlong
        // forms: the bytes C0 AF decode to 0x2F, which is below 0x80. Surrogates and values above
        // 0x10FFFF are refused as well.
        const unsigned int minimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    }
    return true;
}

TEST(I18nCatalogs, TableOrderAndDirection) {
    const char* codes[kCatalogCount] = {"de", "en", "fr", "es", "it", "pt", "nl", "pl",
                                        "cs", "hu", "ro", "sv", "da", "fi", "el", "tr",
                                        "ru", "ja", "zh", "ko", "ar", "he"};
    for (int i = 0; i < kCatalogCount; ++i) {
        SCOPED_TRACE(codes[i]);
        EXPECT_STREQ(kCatalogs[i].code, codes[i]);
        EXPECT_GT(std::strlen(kCatalogs[i].nativeName), 0u);
        EXPECT_GT(std::strlen(kCatalogs[i].englishName), 0u);
        bool rtl = std::strcmp(codes[i], "ar") == 0 || std::strcmp(codes[i], "he") == 0;
        EXPECT_EQ(kCatalogs[i].rtl, rtl);
    }
}

TEST(I18nCatalogs, EnglishKeysAscendByByte) {
    const Catalog& en = english();
    ASSERT_EQ(en.entryCount, i18n_data::kEntryCount);
    for (int i = 1; i < en.entryCount; ++i) {
        ASSERT_NE(en.entries[i].key, nullptr) << i;
        // Strictly less, so a duplicate key fails as well as a misplaced one.
        EXPECT_LT(std::strcmp(en.entries[i - 1].key, en.entries[i].key), 0)
            << en.entries[i - 1].key << " / " << en.entries[i].key;
    }
}

TEST(I18nCatalogs, EveryCatalogMatchesEnglish) {
    const Catalog& en = english();
    for (const Catalog& cat : kCatalogs) {
        SCOPED_TRACE(cat.code);
        // Fatal on purpose: the loop below indexes the English entries with the same i.
        ASSERT_EQ(cat.entryCount, en.entryCount);
        for (int i = 0; i < cat.entryCount; ++i) {
            const auto& entry = cat.entries[i];
            ASSERT_NE(entry.key, nullptr) << "entry " << i << " missing";
            ASSERT_NE(entry.text, nullptr) << entry.key;
            SCOPED_TRACE(entry.key);
            EXPECT_STREQ(entry.key, en.entries[i].key);
            EXPECT_GT(std::strlen(entry.text), 0u);
            EXPECT_TRUE(validUtf8(entry.text));
            EXPECT_EQ(distinct(placeholders(entry.text)),
                      distinct(placeholders(en.entries[i].text)));
            // Needed besides the comparison above, which would pass if English and the translation
            // both left a placeholder open.
            EXPECT_EQ(placeholders(entry.text).count("<unclosed>"), 0u);
        }
    }
}

TEST(I18nCatalogs, CreditsAreTheSameInEveryLanguage) {
    const char* credits[] = {"about.company",   "about.developer", "about.email",
                             "about.musicSite", "about.website",   "about.year"};
    const Catalog& en = english();
    for (const Catalog& cat : kCatalogs) {
        for (int i = 0; i < cat.entryCount; ++i) {
            for (const char* key : credits) {
                if (std::strcmp(cat.entries[i].key, key) != 0) continue;
                EXPECT_STREQ(cat.entries[i].text, en.entries[i].text) << cat.code << " " << key;
            }
        }
    }
}

// A catalogue copied from English and never translated would pass every check above.
TEST(I18nCatalogs, TranslationsDifferFromEnglish) {
    const Catalog& en = english();
    for (const Catalog& cat : kCatalogs) {
        // Comparing addresses works because english() returns a reference into kCatalogs and the
        // loop does not copy.
        if (&cat == &en) continue;
        int differing = 0;
        for (int i = 0; i < cat.entryCount; ++i) {
            if (std::strcmp(cat.entries[i].text, en.entries[i].text) != 0) ++differing;
        }
        // A threshold rather than full difference, since some texts, such as the credits, have to
        // stay identical.
        EXPECT_GE(differing, 80) << cat.code;
    }
}

const Catalog& catalog(const char* code) {
    for (const Catalog& cat : kCatalogs) {
        if (std::strcmp(cat.code, code) == 0) return cat;
    }
    // Records a non-fatal failure; the English fallback only gives the caller a valid reference to
    // go on with.
    ADD_FAILURE() << "no catalogue " << code;
    return english();
}

const char* const kNoBreakSpaces[] = {"\u00A0", "\u202F"};

// Whether a no-break space ends just before byte end of text.
bool noBreakSpaceBefore(const std::string& text, std::size_t end) {
    for (const char* space : kNoBreakSpaces) {
        const std::size_t n = std::strlen(space);
        // The length check comes first because end - n is unsigned and would wrap for a mark at
        // the very start of the text.
        if (end >= n && text.compare(end - n, n, space) == 0) return true;
    }
    return false;
}

// Whether a no-break space starts at byte start of text.
bool noBreakSpaceAt(const std::string& text, std::size_t start) {
    for (const char* space : kNoBreakSpaces) {
        if (text.compare(start, std::strlen(space), space) == 0) return true;
    }
    return false;
}

// French sets ? ! : ; and the closing guillemet off by a space before them, and the opening
// guillemet by one after it; a plain space there lets the mark wrap onto a line of its own.
TEST(I18nCatalogs, FrenchPunctuationKeepsItsNoBreakSpace) {
    const Catalog& fr = catalog("fr");
    const std::string opening = "«";
    const std::string closing = "»";
    for (int i = 0; i < fr.entryCount; ++i) {
        const std::string text = fr.entries[i].text;
        SCOPED_TRACE(fr.entries[i].key);
        for (std::size_t at = 0; at < text.size(); ++at) {
            // Walking byte by byte is sound because in UTF-8 no byte of a multi-byte character
            // equals an ASCII mark. Each mark counts wherever it stands, so the colon in "12:30"
            // would fail too.
            if (std::strchr("?!:;", text[at]) || text.compare(at, closing.size(), closing) == 0) {
                EXPECT_TRUE(noBreakSpaceBefore(text, at)) << text.substr(0, at + 1);
            }
            if (text.compare(at, opening.size(), opening) == 0) {
                EXPECT_TRUE(noBreakSpaceAt(text, at + opening.size()))
                    << text.substr(0, at + opening.size());
            }
        }
    }
}

// The two texts for a photo too large each name their own limit, whatever the digit grouping.
TEST(I18nCatalogs, TooLargeTextsNameTheSideLimitApart) {
    for (const Catalog& cat : kCatalogs) {
        for (int i = 0; i < cat.entryCount; ++i) {
            const std::string key = cat.entries[i].key;
            if (key != "photoOffer.tooLarge" && key != "photoOffer.tooLargeSide") continue;
            std::string digits;
            for (const char* c = cat.entries[i].text; *c; ++c) {
                // Joins all ASCII digits of the text, so "16.384" and "16 384" both become
                // "16384".
                if (*c >= '0' && *c <= '9') digits += *c;
            }
            // Checks both directions: the side text must contain the number and the other text
            // must not.
            EXPECT_EQ(digits.find("16384") != std::string::npos, key == "photoOffer.tooLargeSide")
                << cat.code << " " << key << ": " << cat.entries[i].text;
        }
    }
}

}  // namespace
