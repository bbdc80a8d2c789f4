// When libsodium cannot start, no file can be judged: the store reads nothing, writes nothing,
// sets nothing aside and says so once; a file not there yet cannot be written. This program
// links a readiness check that fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/file_notices.h"
#include "store/saves.h"
#include "store/sealed.h"
#include "store/settings.h"
#include "store/sodium_ready.h"
#include "store/state.h"
#include "tests/store/seal_by_hand.h"
#include "tests/store/test_util.h"

namespace platform {
bool sodiumReady() {
    return false;
}
}  // namespace platform

namespace {

using NoCrypto = store_test::DataDir;

TEST_F(NoCrypto, GoodFilesStayUnreadAndUnwritten) {
    const std::string saves = data_ + "/saves.dat";
    const std::string good = store_test::sealByHand(
        R"({"current_puzzle":{"imageId":"level3","rows":5,"cols":6,"pieces":[{"id":"a"}]},)"
        R"("solves_list":[{"imageId":"level1"}]})");
    store_test::writeFile(saves, good);
    EXPECT_EQ(platform::saveDecrypt(good, nullptr), 3);

    testing::internal::CaptureStderr();
    store::init();
    EXPECT_FALSE(store::currentPuzzle().valid);
    EXPECT_TRUE(store::solves().empty());
    store::recordSolve("level2", 5, 6, 1000);
    store::clearPuzzle();
    store::saveSettings();
    store::flush();
    store::readSaves();
    const std::string settings = data_ + "/settings.dat";
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[storage] Verschlüsselung nicht verfügbar — " + saves +
                  " wird in diesem Lauf weder gelesen noch geschrieben\n"
                  "[storage] " +
                  settings + " ließ sich nicht schreiben — die Datei bleibt, wie sie war\n");
    EXPECT_EQ(store_test::readFile(saves), good);
    EXPECT_FALSE(std::filesystem::exists(saves + ".manipuliert"));
    EXPECT_FALSE(std::filesystem::exists(settings));
    const std::vector<store::FileNotice> notices = store::takeFileNotices();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].trouble, store::FileTrouble::Unreadable);
    EXPECT_EQ(notices[0].path, saves);
    EXPECT_EQ(notices[1].trouble, store::FileTrouble::Unwritable);
    EXPECT_EQ(notices[1].path, settings);
}

}  // namespace
