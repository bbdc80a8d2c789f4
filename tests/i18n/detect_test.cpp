/*
 * Runs the language detection against many settings of the four locale variables. A row sets or
 * unsets all four before the call, so neither the machine's own locale nor the row before can leak
 * in. The rows expect LANGUAGE to be asked first, then LC_ALL, LC_MESSAGES and LANG; the first
 * that names a supported language decides, and English is the answer when none does.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "i18n/i18n.h"

namespace {

// nullptr leaves the variable unset.
struct Env {
    // A colon-separated list in which empty and unsupported entries are passed over: "::fi:" gives
    // fi, and "nb:nn" falls through to LANG.
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
};

void apply(const char* name, const char* value) {
    if (value == nullptr) {
        unsetenv(name);
    } else {
        // The 1 makes setenv overwrite; without it a value from an earlier row would stay.
        setenv(name, value, 1);
    }
}

TEST(I18nDetect, FromTheLocaleEnvironment) {
    // C and POSIX count as no choice rather than as English: LC_ALL=C with LANG=de_DE.UTF-8 gives
    // de.
    const Env cases[] = {
        {nullptr, "", nullptr, "fr_CA.UTF-8", "fr"},
        {nullptr, nullptr, nullptr, "nb_NO.UTF-8", "en"},
        {"nb:de", nullptr, nullptr, nullptr, "de"},
        {nullptr, nullptr, nullptr, "C", "en"},
        {nullptr, nullptr, nullptr, "POSIX", "en"},
        {nullptr, "C", nullptr, "de_DE.UTF-8", "de"},
        {"POSIX", nullptr, nullptr, "it", "it"},
        {nullptr, nullptr, nullptr, nullptr, "en"},
        {"", "", "", "", "en"},
        {nullptr, nullptr, nullptr, "pt_BR", "pt"},
        {nullptr, nullptr, nullptr, "zh_CN.UTF-8", "zh"},
        {nullptr, nullptr, nullptr, "ca_ES@valencia", "en"},
        {nullptr, nullptr, nullptr, "sv@euro", "sv"},
        {nullptr, nullptr, nullptr, "es-MX", "es"},
        {nullptr, nullptr, nullptr, "KO_KR.utf8", "ko"},
        {nullptr, nullptr, nullptr, "he.UTF-8", "he"},
        {nullptr, nullptr, nullptr, "_de", "en"},
        {"ja", "ko", "ru", "ar", "ja"},
        {nullptr, "ko", "ru", "ar", "ko"},
        {nullptr, nullptr, "ru_RU", "ar", "ru"},
        {"", "", "", "ar_EG.UTF-8", "ar"},
        {"::fi:", nullptr, nullptr, "de", "fi"},
        {"nb:nn", nullptr, nullptr, "da_DK", "da"},
        {"en_GB:fr", nullptr, nullptr, nullptr, "en"},
    };
    for (const Env& c : cases) {
        SCOPED_TRACE(std::string("LANGUAGE=") + (c.language ? c.language : "(unset)") +
                     " LC_ALL=" + (c.lcAll ? c.lcAll : "(unset)") +
                     " LC_MESSAGES=" + (c.lcMessages ? c.lcMessages : "(unset)") +
                     " LANG=" + (c.lang ? c.lang : "(unset)"));
        apply("LANGUAGE", c.language);
        apply("LC_ALL", c.lcAll);
        apply("LC_MESSAGES", c.lcMessages);
        apply("LANG", c.lang);
        EXPECT_EQ(i18n::detectSystemLanguage(), c.expected);
    }
}

}  // namespace
