/*
 * Pins down the texts that the interface shows for times, grids, counts, percentages and dates.
 * Expected values go through ui::ltrIsolate as well, so they state just the visible text and not
 * the marks that keep it in order inside right-to-left text.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>

#include "i18n/i18n.h"
#include "ui/text.h"
#include "ui/widgets.h"

namespace {

// Milliseconds are cut, not rounded, so 999 is still 00:00. Hours appear from 3600000 on, unpadded
// and without an upper limit. Negative times show as zero, including LLONG_MIN, which cannot be
// negated.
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
    for (const auto& c : cases) EXPECT_EQ(ui::formatTime(c.ms), ui::ltrIsolate(c.text)) << c.ms;
}

// Percentages round to the nearest whole number and are not capped at 100.
TEST(Format, GridCountAndPercentage) {
    EXPECT_EQ(ui::formatGrid(10, 11), ui::ltrIsolate("10\u00D711"));
    EXPECT_EQ(ui::formatCount(0, 42), ui::ltrIsolate("0/42"));
    const struct {
        double fraction;
        const char* text;
    } cases[] = {{0, "0%"},     {0.004, "0%"}, {0.006, "1%"},
                 {0.45, "45%"}, {1, "100%"},   {2.5, "250%"}};
    for (const auto& c : cases)
        EXPECT_EQ(ui::formatPercent(c.fraction), ui::ltrIsolate(c.text)) << c.fraction;
}

// Changes TZ; runs in a process of its own.
TEST(Format, DateTimeInLocalTime) {
    i18n::setLanguage("de");
    setenv("TZ", "UTC", 1);
    // The C library takes over a changed TZ here.
    tzset();
    // The time is 42.999 seconds past 14:05, and the minute must not round up.
    EXPECT_EQ(ui::formatDateTime(1772892342999LL), ui::ltrIsolate("07.03.2026 14:05"));
    EXPECT_EQ(ui::formatDateTime(0), ui::ltrIsolate("01.01.1970 00:00"));
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    EXPECT_EQ(ui::formatDateTime(1772892342999LL), ui::ltrIsolate("07.03.2026 15:05"));
}

}  // namespace
