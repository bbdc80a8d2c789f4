/*
 * Checks that a trouble is noted once for each pair of kind and path, that taking the notices
 * empties the list in the order they came, and that a reset forgets everything.
 */
#include "store/file_notices.h"

#include <gtest/gtest.h>

namespace {

using store::FileTrouble;

TEST(FileNotices, EachTroubleOfAFileIsNotedOnceAndTakenOnce) {
    store::resetFileNotices();
    EXPECT_TRUE(store::noteFileTrouble(FileTrouble::SetAside, "/d/saves.dat", "/d/saves.dat.x"));
    // A different place for the kept copy does not make it a new trouble.
    EXPECT_FALSE(store::noteFileTrouble(FileTrouble::SetAside, "/d/saves.dat", "/d/other"));
    EXPECT_TRUE(store::noteFileTrouble(FileTrouble::Unwritable, "/d/saves.dat"));
    EXPECT_TRUE(store::noteFileTrouble(FileTrouble::SetAside, "/d/settings.dat"));

    const std::vector<store::FileNotice> taken = store::takeFileNotices();
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].trouble, FileTrouble::SetAside);
    EXPECT_EQ(taken[0].keptAt, "/d/saves.dat.x");
    EXPECT_EQ(taken[1].trouble, FileTrouble::Unwritable);
    EXPECT_EQ(taken[2].path, "/d/settings.dat");
    EXPECT_TRUE(store::takeFileNotices().empty());
    // Taking the notices does not forget them, so the same trouble stays silent until the reset
    // below.
    EXPECT_FALSE(store::noteFileTrouble(FileTrouble::Unwritable, "/d/saves.dat"));

    store::resetFileNotices();
    EXPECT_TRUE(store::noteFileTrouble(FileTrouble::Unwritable, "/d/saves.dat"));
}

}  // namespace
