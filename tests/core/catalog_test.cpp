/*
 * Pins down the fixed tables of difficulties and levels, the lookup of a level by its id and the
 * paths of its pictures. The tests compare the tables with literal values, so a change to the
 * catalog has to be made here as well. Level indices start at 0 and level numbers at 1.
 */
#include "core/catalog.h"

#include <gtest/gtest.h>

#include "paths/paths.h"

namespace {

TEST(Catalog, DifficultiesInOrderWithPieceCounts) {
    const auto& table = core::difficulties();
    // The loop indexes two arrays of six, so another size must stop the test here.
    ASSERT_EQ(table.size(), 6u);
    const int pieces[] = {30, 42, 56, 72, 90, 110};
    const char* ids[] = {"easy", "medium", "hard", "expert", "master", "grandmaster"};
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].index, static_cast<int>(i));
        EXPECT_EQ(table[i].rows * table[i].cols, pieces[i]);
        // With one column more than rows, 30 pieces mean 5 x 6 and 110 mean 10 x 11.
        EXPECT_EQ(table[i].cols, table[i].rows + 1);
        EXPECT_STREQ(table[i].id, ids[i]);
        EXPECT_EQ(std::string(table[i].key), std::string("difficulty.") + ids[i]);
    }
}

TEST(Catalog, LevelsNumberedFromTheirIds) {
    const auto& table = core::levels();
    ASSERT_EQ(table.size(), 40u);
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].id, "level" + std::to_string(i + 1));
        EXPECT_EQ(table[i].number, static_cast<int>(i + 1));
        EXPECT_GT(table[i].imageH, 0);
    }
    // Index 24 holds level25.
    EXPECT_EQ(table[24].title, "Sonnenblume");
    EXPECT_LT(table[24].imageW, table[24].imageH);
    EXPECT_EQ(table[37].imageW, 1089);
    EXPECT_EQ(table[37].imageH, 722);
}

TEST(Catalog, OnlyLevel25IsPortrait) {
    for (const auto& level : core::levels()) {
        EXPECT_EQ(level.imageH > level.imageW, level.id == "level25") << level.id;
    }
}

TEST(Catalog, LevelByIdMatchesExactly) {
    const core::Level* last = core::levelById("level40");
    ASSERT_NE(last, nullptr);
    // Compares addresses: the lookup returns the table's own entry, not a copy.
    EXPECT_EQ(last, &core::levels().back());
    EXPECT_EQ(last->number, 40);
    EXPECT_EQ(core::levelById("level1"), &core::levels().front());
    for (const char* id : {"level41", "", "Level1", "level1 ", "level", "level01"}) {
        EXPECT_EQ(core::levelById(id), nullptr) << '"' << id << '"';
    }
}

TEST(Catalog, AssetPathsOfLevel) {
    const core::Level& seven = core::levels()[6];
    EXPECT_EQ(core::levelImagePath(seven), paths::asset("assets/levels/level7.jpg"));
    EXPECT_EQ(core::levelBlurPath(seven), paths::asset("assets/levels/level7_blur.jpg"));
}

}  // namespace
