/*
 * Checks how ui::AtlasLayout packs boxes of one size into rows and pages with a gutter around
 * them. A table gives the expected page count, page width and last page's height for each layout.
 * The slots are then collected by page, so that those sharing a page can be compared pair by pair.
 * A layout without slots is checked on its own.
 */
#include "ui/atlas_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int g = ui::AtlasLayout::kGutter;

// Whether a and b, on the same page, keep at least a gutter between them.
bool apart(const SDL_Rect& a, const SDL_Rect& b) {
    // A gutter's gap along one axis is enough: neighbours in a row share their y, those in a
    // column their x.
    return a.x + a.w + g <= b.x || b.x + b.w + g <= a.x || a.y + a.h + g <= b.y ||
           b.y + b.h + g <= a.y;
}

TEST(AtlasLayout, SlotsKeepTheGutterWithinTheirPages) {
    // A page measures one gutter plus a box and a gutter per column or row. For 2000 slots, 31
    // columns of 132 and 40 rows of 102 fit in 4096, so the first page takes 1240 and the other
    // 760 need 25 rows.
    const struct {
        const char* what;
        int count, across, boxW, boxH, side;
        int pages, pageW, lastPageH;
    } cases[] = {
        {"a few slots make a narrow page", 3, 8, 100, 50, 4096, 1, 2 + 3 * 102, 2 + 52},
        {"many slots fill two pages", 2000, 40, 130, 100, 4096, 2, 2 + 31 * 132, 2 + 25 * 102},
        {"boxes wider than tall", 12, 6, 1500, 200, 4096, 1, 2 + 2 * 1502, 2 + 6 * 202},
        {"boxes taller than wide", 13, 6, 200, 1500, 4096, 2, 2 + 6 * 202, 2 + 1502},
        {"a box larger than a page", 3, 3, 5000, 5000, 4096, 3, 5004, 5004},
        {"a box wider than a page", 3, 3, 5000, 300, 4096, 1, 5004, 2 + 3 * 302},
        {"across limits the row", 20, 4, 50, 50, 4096, 1, 2 + 4 * 52, 2 + 5 * 52},
        {"small pages", 10, 10, 100, 100, 310, 2, 2 + 3 * 102, 2 + 102},
        {"one slot exactly filling a page", 1, 1, 4092, 4092, 4096, 1, 4096, 4096},
    };
    for (const auto& k : cases) {
        const ui::AtlasLayout layout(k.count, k.across, k.boxW, k.boxH, k.side);
        EXPECT_EQ(layout.count(), k.count) << k.what;
        ASSERT_EQ(layout.pages(), k.pages) << k.what;
        EXPECT_EQ(layout.pageW(), k.pageW) << k.what;
        EXPECT_EQ(layout.pageH(k.pages - 1), k.lastPageH) << k.what;
        // Asking for the page after the last is allowed and gives height 0.
        EXPECT_EQ(layout.pageH(k.pages), 0) << k.what;
        // A page exceeds the side only where a box does.
        EXPECT_LE(layout.pageW(), std::max(k.side, k.boxW + 2 * g)) << k.what;

        std::vector<std::vector<SDL_Rect>> onPage(static_cast<size_t>(k.pages));
        for (int i = 0; i < k.count; ++i) {
            const ui::AtlasSlot s = layout.slot(i);
            // Both page checks must stop the test, since the page number indexes onPage below.
            ASSERT_GE(s.page, 0) << k.what << " slot " << i;
            ASSERT_LT(s.page, k.pages) << k.what << " slot " << i;
            const SDL_Rect& r = s.rect;
            EXPECT_EQ(r.w, k.boxW) << k.what;
            EXPECT_EQ(r.h, k.boxH) << k.what;
            EXPECT_GE(r.x, g) << k.what << " slot " << i;
            EXPECT_GE(r.y, g) << k.what << " slot " << i;
            // The gutter is also kept at the right and bottom edges, not just between slots.
            EXPECT_LE(r.x + r.w + g, layout.pageW()) << k.what << " slot " << i;
            EXPECT_LE(r.y + r.h + g, layout.pageH(s.page)) << k.what << " slot " << i;
            EXPECT_LE(layout.pageH(s.page), std::max(k.side, k.boxH + 2 * g)) << k.what;
            onPage[static_cast<size_t>(s.page)].push_back(r);
        }
        for (const auto& rects : onPage) {
            EXPECT_FALSE(rects.empty()) << k.what << ": a page without slots";
            int inRow = 0;
            for (size_t i = 0; i < rects.size(); ++i) {
                // Counts the slots level with the page's first one, so it is the first row that is
                // held against across.
                if (rects[i].y == rects[0].y) ++inRow;
                for (size_t j = i + 1; j < rects.size(); ++j)
                    EXPECT_TRUE(apart(rects[i], rects[j]))
                        << k.what << ": slots " << i << ", " << j;
            }
            EXPECT_LE(inRow, k.across) << k.what;
        }
    }
}

TEST(AtlasLayout, NoSlotsMakeNoPages) {
    const ui::AtlasLayout layout(0, 8, 100, 100, 4096);
    EXPECT_EQ(layout.pages(), 0);
    EXPECT_EQ(layout.pageH(0), 0);
}

}  // namespace
