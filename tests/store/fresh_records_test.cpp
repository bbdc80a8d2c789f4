#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "paths/paths.h"
#include "paths/paths_state.h"
#include "platform/record.h"
#include "store/file_notices.h"
#include "store/saves.h"
#include "store/settings.h"
#include "store/state.h"
#include "tests/support/temp_dir.h"

namespace {

// What one run of the game leaves: its own records, installed while it lives.
struct GameRun {
    platform::Installed<paths::State> paths;
    platform::Installed<store::FileNotices> notices;
    platform::Installed<store::State> store;
};

struct Case {
    const char* language;
    int difficulty;
};

// Several games one after the other in one process, each on a data directory of its own:
// none sees the directory, the settings, the records or the notices of the one before.
TEST(FreshRecords, EachRunStartsFromItsOwnDirectoryAndNothingElse) {
    const Case cases[] = {{"de", 2}, {"fr", 0}, {"ja", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const std::string dir = makeTempDir();
        ASSERT_FALSE(dir.empty());
        setenv("XDG_DATA_HOME", dir.c_str(), 1);
        {
            GameRun run;
            EXPECT_EQ(paths::dataDir(), dir + "/vostrel");
            store::init();
            EXPECT_EQ(store::settings().language, "");
            EXPECT_EQ(store::settings().difficulty, 1);
            EXPECT_TRUE(store::solves().empty());
            EXPECT_TRUE(store::takeFileNotices().empty());
            EXPECT_TRUE(store::noteFileTrouble(store::FileTrouble::Unwritable, "/d/saves.dat"));

            store::settings().language = c.language;
            store::settings().difficulty = c.difficulty;
            store::saveSettings();
            store::recordSolve("level2", 5, 6, 60000);
        }
        EXPECT_TRUE(std::filesystem::exists(dir + "/vostrel/settings.dat"));
        {
            // The same directory again: a fresh store record reads what the first one wrote.
            GameRun again;
            store::init();
            EXPECT_EQ(store::settings().language, c.language);
            EXPECT_EQ(store::settings().difficulty, c.difficulty);
            EXPECT_EQ(store::solves().size(), 1u);
        }
        removeTempDir(dir);
    }
}

}  // namespace
