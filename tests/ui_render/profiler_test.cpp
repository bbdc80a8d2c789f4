/*
 * Checks that the section timer reports nothing while VOSTREL_STATS is unset, and that otherwise a
 * report lists the sections that have ended and then clears them. The tests call profBegin and
 * profEnd and read the result as text through profReport; isOnePiece accepts any number, since
 * timings vary.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ui/gpu.h"

namespace {

// True when report is exactly " <name> <digits>.<digit>".
bool isOnePiece(const std::string& report, const std::string& name) {
    const std::string head = " " + name + " ";
    if (report.compare(0, head.size(), head) != 0) return false;
    const std::string num = report.substr(head.size());
    const size_t dot = num.find('.');
    // The dot needs a digit before it and exactly one after: "12.5" has its dot at 2 and size 4.
    if (dot == std::string::npos || dot == 0 || dot + 2 != num.size()) return false;
    return num.find_first_not_of("0123456789.") == std::string::npos &&
           num.find('.', dot + 1) == std::string::npos;
}

// Each test runs in its own process, so the flag read once at first use follows the
// variable set here.
TEST(Profiler, OffWithoutStatsVariable) {
    unsetenv("VOSTREL_STATS");
    ui::profBegin("a");
    ui::profEnd("a");
    EXPECT_EQ(ui::profReport(), "");
}

TEST(Profiler, ReportsEndedSectionsOnceThenResets) {
    setenv("VOSTREL_STATS", "", 1);
    ui::profBegin("draw");
    ui::profEnd("draw");
    ui::profBegin("draw");
    ui::profEnd("draw");
    // Still running at the first report, so it must be missing there.
    ui::profBegin("open");
    const std::string report = ui::profReport();
    EXPECT_TRUE(isOnePiece(report, "draw")) << report;
    EXPECT_EQ(ui::profReport(), "");
    ui::profEnd("open");
    EXPECT_TRUE(isOnePiece(ui::profReport(), "open"));
}

TEST(Profiler, LongNamesAreCutToOneBuffer) {
    setenv("VOSTREL_STATS", "1", 1);
    const std::string name(300, 'n');
    ui::profBegin(name.c_str());
    ui::profEnd(name.c_str());
    // One space and 126 letters make 127 characters, so the cut also drops the number.
    EXPECT_EQ(ui::profReport(), " " + std::string(126, 'n'));
}

}  // namespace
