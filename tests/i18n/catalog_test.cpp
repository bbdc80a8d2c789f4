#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "i18n/catalogs.h"

namespace {

using i18n_data::Catalog;
using i18n_data::kCatalogCount;
using i18n_data::kCatalogs;

const Catalog& english() {
    return kCatalogs[1];
}

// The "{{name}}" placeholders of a text; an opening "{{" without a closing "}}" counts
// as the name "<unclosed>".
std::multiset<std::string> placeholders(const std::string& text) {
    std::multiset<std::string> names;
    std::size_t pos = text.find("{{");
    while (pos != std::string::npos) {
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

std::set<std::string> distinct(const std::multiset<std::string>& names) {
    return {names.begin(), names.end()};
}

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
            if ((*p & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (*p & 0x3F);
        }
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
        EXPECT_LT(std::strcmp(en.entries[i - 1].key, en.entries[i].key), 0)
            << en.entries[i - 1].key << " / " << en.entries[i].key;
    }
}

TEST(I18nCatalogs, EveryCatalogMatchesEnglish) {
    const Catalog& en = english();
    for (const Catalog& cat : kCatalogs) {
        SCOPED_TRACE(cat.code);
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
        if (&cat == &en) continue;
        int differing = 0;
        for (int i = 0; i < cat.entryCount; ++i) {
            if (std::strcmp(cat.entries[i].text, en.entries[i].text) != 0) ++differing;
        }
        EXPECT_GE(differing, 80) << cat.code;
    }
}

}  // namespace
