#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "ui/gpu.h"

namespace {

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
    ui::profBegin("open");
    const std::string report = ui::profReport();
    EXPECT_TRUE(std::regex_match(report, std::regex(" draw [0-9]+\\.[0-9]"))) << report;
    EXPECT_EQ(ui::profReport(), "");
    ui::profEnd("open");
    EXPECT_TRUE(std::regex_match(ui::profReport(), std::regex(" open [0-9]+\\.[0-9]")));
}

TEST(Profiler, LongNamesAreCutToOneBuffer) {
    setenv("VOSTREL_STATS", "1", 1);
    const std::string name(300, 'n');
    ui::profBegin(name.c_str());
    ui::profEnd(name.c_str());
    EXPECT_EQ(ui::profReport(), " " + std::string(126, 'n'));
}

}  // namespace
