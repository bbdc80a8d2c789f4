/*
 * Checks how solve records and saved games become the list of level cards, without drawing
 * anything. Small builders make the records, buildLevelCards combines both lists into one card per
 * catalogue level, and chipState then tells how a card shows one of its grids. The tests compare
 * locks, solved grids, the next grid to try and saved progress with worked expectations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/catalog.h"
#include "ui/screens/level_select_screen_cards.h"

namespace {

using ui::ChipState;

store::SolveEntry solve(const std::string& id, int rows, int cols) {
    store::SolveEntry e;
    e.imageId = id;
    e.rows = rows;
    e.cols = cols;
    return e;
}

std::vector<ChipState> chips(const ui::LevelCard& card) {
    std::vector<ChipState> out;
    for (size_t d = 0; d < core::difficulties().size(); ++d) {
        out.push_back(ui::chipState(card, static_cast<int>(d)));
    }
    return out;
}

TEST(LevelCards, WithoutRecordsOnlyTheFirstLevelIsOpen) {
    const std::vector<ui::LevelCard> cards = ui::buildLevelCards({}, {});
    ASSERT_EQ(cards.size(), core::levels().size());
    EXPECT_EQ(cards[0].level->id, "level1");
    EXPECT_FALSE(cards[0].locked);
    for (size_t i = 1; i < cards.size(); ++i) EXPECT_TRUE(cards[i].locked) << i;
    EXPECT_EQ(chips(cards[0]),
              (std::vector<ChipState>{ChipState::Next, ChipState::Plain, ChipState::Plain,
                                      ChipState::Plain, ChipState::Plain, ChipState::Plain}));
}

TEST(LevelCards, OneSolveUnlocksOnlyTheNextLevel) {
    const std::vector<ui::LevelCard> cards = ui::buildLevelCards({solve("level3", 7, 8)}, {});
    EXPECT_FALSE(cards[3].locked);  // level4
    EXPECT_TRUE(cards[4].locked);
    EXPECT_TRUE(cards[2].locked);  // level3 itself stays locked until level2 is solved
    // The 7 x 8 grid has difficulty index 2, so index 3 becomes the next one and the skipped
    // easier grids stay plain.
    EXPECT_EQ(cards[2].solved, (std::set<int>{2}));
    EXPECT_EQ(chips(cards[2]),
              (std::vector<ChipState>{ChipState::Plain, ChipState::Plain, ChipState::Solved,
                                      ChipState::Next, ChipState::Plain, ChipState::Plain}));
}

TEST(LevelCards, NextFollowsTheHardestSolveAndEndsAtTheLast) {
    std::vector<ui::LevelCard> cards =
        ui::buildLevelCards({solve("level1", 8, 9), solve("level1", 5, 6)}, {});
    // 8 x 9 has index 3, so next is 3 + 1 = 4, although the easier 5 x 6 comes later in the list.
    EXPECT_EQ(cards[0].nextDifficulty, 4);
    cards = ui::buildLevelCards({solve("level1", 10, 11)}, {});
    // 10 x 11 has the last index, 5, so nothing follows it and -1 must match no chip.
    EXPECT_EQ(cards[0].nextDifficulty, -1);
    for (ChipState c : chips(cards[0])) EXPECT_NE(c, ChipState::Next);
}

TEST(LevelCards, AGridOfNoDifficultyUnlocksButIsNotListed) {
    const std::vector<ui::LevelCard> cards = ui::buildLevelCards({solve("level1", 4, 4)}, {});
    // The lock goes by the level of the solve, while the solved set takes only grids that have an
    // index.
    EXPECT_FALSE(cards[1].locked);
    EXPECT_TRUE(cards[0].solved.empty());
    EXPECT_EQ(cards[0].nextDifficulty, 0);
}

// A game of `rows` x `cols` with its first `placed` pieces placed.
store::SavedPuzzle game(const std::string& id, int rows, int cols, int placed) {
    store::SavedPuzzle saved;
    saved.valid = true;
    saved.imageId = id;
    saved.rows = rows;
    saved.cols = cols;
    // One piece per cell; `placed` must not exceed rows * cols, because the loop below indexes
    // without a check.
    saved.pieces.resize(static_cast<size_t>(rows * cols));
    for (int i = 0; i < placed; ++i) saved.pieces[static_cast<size_t>(i)].placed = true;
    return saved;
}

TEST(LevelCards, EverySavedGameMarksItsLevelAndGridWithItsProgress) {
    // Its grid has an index, so only the cleared valid flag keeps it off level2's card.
    store::SavedPuzzle stale = game("level2", 5, 6, 3);
    stale.valid = false;
    const std::vector<ui::LevelCard> cards = ui::buildLevelCards(
        {solve("level1", 6, 7)}, {game("level1", 6, 7, 12), game("level1", 5, 6, 0),
                                  game("level1", 3, 3, 1), stale, game("level3", 8, 9, 72)});
    // Of level1's three games, 3 x 3 has no index, which leaves 6 x 7 under key 1 and 5 x 6 under
    // key 0.
    ASSERT_EQ(cards[0].progress.size(), 2u);
    EXPECT_EQ(cards[0].progress.at(1).placed, 12);
    EXPECT_EQ(cards[0].progress.at(1).total, 42);
    EXPECT_EQ(cards[0].progress.at(0).placed, 0);
    EXPECT_EQ(cards[0].progress.at(0).total, 30);
    // In progress wins over solved; a grid of no difficulty has no chip to mark.
    EXPECT_EQ(chips(cards[0]),
              (std::vector<ChipState>{ChipState::InProgress, ChipState::InProgress, ChipState::Next,
                                      ChipState::Plain, ChipState::Plain, ChipState::Plain}));
    EXPECT_TRUE(cards[1].progress.empty());
    ASSERT_EQ(cards[2].progress.size(), 1u);
    // All 72 pieces of 8 x 9 are placed, yet the saved game still marks its chip as in progress.
    EXPECT_EQ(cards[2].progress.at(3).placed, 72);
    EXPECT_EQ(ui::chipState(cards[2], 3), ChipState::InProgress);
}

}  // namespace
