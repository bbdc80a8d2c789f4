/*
 * Checks how ui::solvedSummary turns a list of solves, a level, a grid and a time into a best
 * time, a new-best flag and a pointer to the next level. The solves are built in memory and passed
 * in directly, while the expected last level is read from the catalog.
 */
#include "ui/screens/solved_screen_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/catalog.h"

namespace {

store::SolveEntry solve(const std::string& id, int rows, int cols, long long ms) {
    store::SolveEntry e;
    e.imageId = id;
    e.rows = rows;
    e.cols = cols;
    e.elapsedMs = ms;
    return e;
}

// The solve just made comes first, as the playing screen records it.
TEST(SolvedSummary, BestTimeAndNewBestAgainstTheEarlierSolvesOfTheSameGrid) {
    const struct {
        const char* name;
        std::vector<store::SolveEntry> solves;
        // Matches the time of the first entry in solves, because that entry is the solve being
        // summarised.
        long long elapsedMs;
        long long bestMs;
        // Needs a strictly faster time: 6000 against an earlier 6000 gives false, while 5000
        // against 6000 and 8000 gives true.
        bool newBest;
    } cases[] = {
        {"first solve", {solve("level1", 5, 6, 9000)}, 9000, 9000, true},
        {"beats the earlier best",
         {solve("level1", 5, 6, 5000), solve("level1", 5, 6, 6000), solve("level1", 5, 6, 8000)},
         5000,
         5000,
         true},
        {"slower than the earlier best",
         {solve("level1", 5, 6, 7000), solve("level1", 5, 6, 6000), solve("level1", 5, 6, 6500)},
         7000,
         6000,
         false},
        {"as fast as the earlier best",
         {solve("level1", 5, 6, 6000), solve("level1", 5, 6, 6000)},
         6000,
         6000,
         false},
        {"other grids and levels do not count",
         {solve("level1", 5, 6, 7000), solve("level1", 6, 7, 1000), solve("level2", 5, 6, 1000)},
         7000,
         7000,
         true},
        {"an earlier solve of the same time further down",
         {solve("level1", 5, 6, 7000), solve("level2", 5, 6, 1), solve("level1", 5, 6, 7000)},
         7000,
         7000,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ui::SolvedSummary s = ui::solvedSummary(c.solves, "level1", 5, 6, c.elapsedMs);
        EXPECT_EQ(s.bestMs, c.bestMs);
        EXPECT_EQ(s.newBest, c.newBest);
    }
}

TEST(SolvedSummary, NextLevelOnlyWhenThereIsOneAndItIsOpen) {
    const std::vector<core::Level>& all = core::levels();
    ui::SolvedSummary s = ui::solvedSummary({solve("level1", 5, 6, 1)}, "level1", 5, 6, 1);
    // ASSERT ends the test on null, since the next line dereferences the pointer.
    ASSERT_NE(s.next, nullptr);
    EXPECT_EQ(s.next->id, "level2");

    // Without a record of level 1 the level select keeps level 2 locked.
    s = ui::solvedSummary({}, "level1", 5, 6, 1);
    EXPECT_EQ(s.next, nullptr);

    // Read from the catalog so that the check still holds when levels are added. Its solve is
    // recorded, so a missing record cannot be why next is null.
    const std::string last = all.back().id;
    s = ui::solvedSummary({solve(last, 5, 6, 1)}, last, 5, 6, 1);
    EXPECT_EQ(s.next, nullptr);
    s = ui::solvedSummary({solve("nowhere", 5, 6, 1)}, "nowhere", 5, 6, 1);
    EXPECT_EQ(s.next, nullptr);
}

}  // namespace
