#include <gtest/gtest.h>
#include <locale.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "js/json.h"
#include "tests/support/temp_dir.h"

// Switches the whole process to a locale with a decimal comma, so it runs in its own process.

namespace {

bool useCommaLocale(const std::string& name) {
    return setlocale(LC_ALL, name.c_str()) && std::string(localeconv()->decimal_point) == ",";
}

// The German locale is rarely installed; compile it into a private directory when the
// locale sources are present.
bool buildGermanLocale(const std::string& dir) {
    if (!std::filesystem::exists("/usr/share/i18n/locales/de_DE")) return false;
    std::string cmd = "localedef -i de_DE -f UTF-8 " + dir + "/de_DE.UTF-8 >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return false;
    setenv("LOCPATH", dir.c_str(), 1);
    return true;
}

}  // namespace

TEST(JsonLocale, NumbersIgnoreDecimalComma) {
    const std::string dir = makeTempDir();
    ASSERT_FALSE(dir.empty());
    bool active = useCommaLocale("de_DE.UTF-8") || useCommaLocale("de_DE.utf8") ||
                  useCommaLocale("fr_FR.UTF-8") ||
                  (buildGermanLocale(dir) && useCommaLocale("de_DE.UTF-8"));
    if (!active) {
        removeTempDir(dir);
        GTEST_SKIP() << "no locale with a decimal comma available";
    }

    js::Value v = js::parse("[2.5,0.35,1e300,-0.125]");
    ASSERT_EQ(v.type, js::Type::Array);
    EXPECT_EQ(v[size_t{0}].num, 2.5);
    EXPECT_EQ(v.dump(), "[2.5,0.34999999999999998,1.0000000000000001e+300,-0.125]");
    EXPECT_EQ(js::parse("2,5").num, 2.0) << "a comma is never a decimal separator";

    setlocale(LC_ALL, "C");
    removeTempDir(dir);
}
