#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "i18n/i18n.h"
#include "ui/widgets.h"

namespace {

TEST(Format, TimeBelowAndFromOneHour) {
    const struct {
        long long ms;
        const char* text;
    } cases[] = {
        {0, "00:00"},           {999, "00:00"},           {307000, "05:07"},
        {3599999, "59:59"},     {3600000, "1:00:00"},     {3723000, "1:02:03"},
        {36000000, "10:00:00"}, {400000000, "111:06:40"},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::formatTime(c.ms), c.text) << c.ms;
}

// Changes TZ; runs in a process of its own.
TEST(Format, DateTimeInLocalTime) {
    i18n::setLanguage("de");
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(ui::formatDateTime(1772892342999LL), "07.03.2026 14:05");
    EXPECT_EQ(ui::formatDateTime(0), "01.01.1970 00:00");
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    EXPECT_EQ(ui::formatDateTime(1772892342999LL), "07.03.2026 15:05");
}

}  // namespace
