// How a level is named in the headers of the playing and the solved screen.
#include "ui/screens/level_label.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelTitle, NamesTheLevelAndGridOrTheUnknownId) {
    EXPECT_EQ(ui::levelTitle("level12", 10, 11), "Level 12  \u00B7  10\u00D711");
    EXPECT_EQ(ui::levelTitle("nowhere", 5, 6), "nowhere  \u00B7  5\u00D76");
}

}  // namespace
