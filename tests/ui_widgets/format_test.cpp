#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>

#include "ui/widgets.h"

namespace {

TEST(Format, TimeBelowAndFromOneHour) {
    const struct {
        long long ms;
        const char* text;
    } cases[] = {
        {0, "00:00"},
        {999, "00:00"},
        {307000, "05:07"},
        {3599999, "59:59"},
        {3600000, "1:00:00"},
        {3723000, "1:02:03"},
        {36000000, "10:00:00"},
        {400000000, "111:06:40"},
        {3600000000, "1000:00:00"},
        {LLONG_MAX, "2562047788015:12:55"},
        {-1, "00:00"},
        {-5000, "00:00"},
        {-83776000, "00:00"},
        {LLONG_MIN, "00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::formatTime(c.ms), c.text) << c.ms;
}

// Changes TZ; runs in a process of its own.
TEST(Format, DateTimeInLocalTime) {
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(ui::formatDateTime(1772892342999LL), "07.03.2026 14:05");
    EXPECT_EQ(ui::formatDateTime(0), "01.01.1970 00:00");
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    EXPECT_EQ(ui::formatDateTime(1772892342999LL), "07.03.2026 15:05");
}

}  // namespace
