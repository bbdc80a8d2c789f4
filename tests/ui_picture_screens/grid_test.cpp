/*
 * Checks the arithmetic that lays out picture cards, with plain numbers and no window. cardGrid
 * turns a window size and the height below the thumbnail into columns and card sizes; cardRect and
 * cardContentHeight then place cards and measure the scrolled content from that grid. cardVisible
 * decides separately whether a rectangle reaches into the area under the header.
 */
#include <gtest/gtest.h>

#include "ui/screens/level_select_screen_grid.h"

namespace {

TEST(CardGrid, ColumnsChangeAtTheirWidths) {
    const struct {
        double width;
        int columns;
    } cases[] = {{759, 1}, {760, 2}, {1099, 2}, {1100, 3}, {1499, 3}, {1500, 4}, {300, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(ui::cardColumns(c.width), c.columns) << c.width;
        EXPECT_EQ(ui::cardGrid(c.width, 800, 76).columns, c.columns) << c.width;
    }
}

TEST(CardGrid, LevelCardsIn800By600) {
    const ui::CardGrid g = ui::cardGrid(800, 600, 76);
    // Two margins of 20 and one gap of 14 leave 746, or 373 for each of two cards.
    EXPECT_DOUBLE_EQ(g.cardW, 373);
    EXPECT_DOUBLE_EQ(g.thumbH, 249);  // round(min(252, 248.67))
    // The thumbnail's 249 plus the 76 passed in for the part below it.
    EXPECT_DOUBLE_EQ(g.cardH, 325);
}

TEST(CardGrid, LowWindowLimitsTheThumbnailByHeight) {
    // 1280 wide: three cards of 404; 0.42 of 500 is below 404 / 1.5.
    const ui::CardGrid g = ui::cardGrid(1280, 500, 52);
    EXPECT_DOUBLE_EQ(g.cardW, 404);
    EXPECT_DOUBLE_EQ(g.thumbH, 210);
    EXPECT_DOUBLE_EQ(g.cardH, 262);
}

TEST(CardGrid, PositionsAndContentHeight) {
    const ui::CardGrid g = ui::cardGrid(800, 600, 76);
    const ui::Rect first = ui::cardRect(g, 0, 60, 0);
    EXPECT_DOUBLE_EQ(first.x, 20);
    // The header's 60 plus a gap of 14.
    EXPECT_DOUBLE_EQ(first.y, 74);
    const ui::Rect fourth = ui::cardRect(g, 3, 60, 100);
    EXPECT_DOUBLE_EQ(fourth.x, 20 + 373 + 14);
    // Index 3 is the second column of the second row; a row takes 325 + 14, and the scroll offset
    // of 100 is subtracted.
    EXPECT_DOUBLE_EQ(fourth.y, 325 + 14 + 74 - 100);
    EXPECT_DOUBLE_EQ(fourth.x + fourth.w, 780);  // the right margin equals the left one

    // Forty cards in two columns: twenty rows; an odd count rounds the rows up.
    EXPECT_DOUBLE_EQ(ui::cardContentHeight(g, 40), 20 * 339 + 14);
    EXPECT_DOUBLE_EQ(ui::cardContentHeight(g, 3), 2 * 339 + 14);
}

// A right-to-left grid fills its rows from the right, with the same margins.
TEST(CardGrid, RightToLeftRowsStartAtTheRight) {
    const struct {
        double width;
        bool rtl;
        int k;
        double x;
    } cases[] = {
        {800, false, 0, 20},  {800, false, 1, 407}, {800, true, 0, 407},  {800, true, 1, 20},
        {800, true, 2, 407},  {1280, true, 0, 856}, {1280, true, 1, 438}, {1280, true, 2, 20},
        {1280, true, 3, 856}, {700, true, 0, 20},  // one column: the same place either way
    };
    for (const auto& c : cases) {
        const ui::CardGrid g = ui::cardGrid(c.width, 600, 76, c.rtl);
        const ui::Rect r = ui::cardRect(g, c.k, 60, 0);
        EXPECT_DOUBLE_EQ(r.x, c.x) << c.width << (c.rtl ? " rtl " : " ltr ") << c.k;
        // Direction may only mirror x, so y must equal that of the grid built without the flag.
        EXPECT_DOUBLE_EQ(r.y, ui::cardRect(ui::cardGrid(c.width, 600, 76), c.k, 60, 0).y);
    }
}

TEST(CardGrid, VisibleUnlessWhollyOutside) {
    const ui::Rect above{0, -100, 10, 39};
    // Its bottom edge is -100 + 160 = 60, exactly the header's edge, and that still counts as
    // visible.
    const ui::Rect touchingTop{0, -100, 10, 160};
    const ui::Rect below{0, 601, 10, 50};
    EXPECT_FALSE(ui::cardVisible(above, 60, 600));
    EXPECT_TRUE(ui::cardVisible(touchingTop, 60, 600));
    EXPECT_TRUE(ui::cardVisible({0, 590, 10, 50}, 60, 600));
    EXPECT_FALSE(ui::cardVisible(below, 60, 600));
}

}  // namespace
