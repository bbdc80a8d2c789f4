/*
 * Checks which solve records the gallery keeps, and the line of text that describes one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/screens/gallery_screen_entries.h"
#include "ui/text.h"
#include "ui/widgets.h"

namespace {

// The time doubles as a mark that tells two records of the same level apart after filtering.
store::SolveEntry entry(const std::string& id, long long ms) {
    store::SolveEntry e;
    e.id = id + "_" + std::to_string(ms);
    e.imageId = id;
    e.rows = 5;
    e.cols = 6;
    e.elapsedMs = ms;
    return e;
}

TEST(GalleryEntries, KeepsKnownLevelsInOrderWithRepeats) {
    const std::vector<store::SolveEntry> kept =
        ui::galleryEntries({entry("level2", 1), entry("level99", 2), entry("level2", 3),
                            entry("", 4), entry("level1", 5)});
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].elapsedMs, 1);
    EXPECT_EQ(kept[1].elapsedMs, 3);
    EXPECT_EQ(kept[2].imageId, "level1");
    // Ids must match exactly: a number outside the catalogue or a capital letter is enough to drop
    // a record.
    EXPECT_TRUE(ui::galleryEntries({entry("level0", 1), entry("Level1", 2)}).empty());
}

TEST(GalleryEntries, InfoLineShowsGridAndTime) {
    const std::string grid = ui::formatGrid(5, 6) + "  \u00B7     ";
    // 3725000 ms is 1 h 2 min 5 s, and 65000 ms below stays under an hour.
    EXPECT_EQ(ui::galleryInfoLine(entry("level1", 3725000)),
              ui::ltrIsolate(grid + ui::formatTime(3725000)));
    EXPECT_EQ(ui::galleryInfoLine(entry("level1", 65000)),
              ui::ltrIsolate(grid + ui::formatTime(65000)));
}

}  // namespace
