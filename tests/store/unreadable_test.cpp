// Whatever stands where a store file belongs (a directory, a device, a FIFO, something far too
// large) must neither end nor stall the start, and must still be there afterwards.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "store/file_notices.h"
#include "store/saves.h"
#include "store/sealed.h"
#include "store/settings.h"
#include "store/state.h"
#include "tests/store/test_util.h"
#include "tests/support/child_process.h"

namespace {

namespace stdfs = std::filesystem;

class UnreadableFile : public store_test::DataDir {
  protected:
    std::string saves() const { return data_ + "/saves.dat"; }
};

TEST_F(UnreadableFile, StartGoesOnAndTheThingStays) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        stdfs::file_type type;
    };
    const Case cases[] = {
        {"directory", [](const std::string& p) { stdfs::create_directory(p); },
         stdfs::file_type::directory},
        {"link to /dev/zero", [](const std::string& p) { stdfs::create_symlink("/dev/zero", p); },
         stdfs::file_type::character},
        {"link to /dev/urandom",
         [](const std::string& p) { stdfs::create_symlink("/dev/urandom", p); },
         stdfs::file_type::character},
        {"link to a FIFO",
         [this](const std::string& p) {
             ASSERT_EQ(mkfifo(at("fifo").c_str(), 0600), 0);
             stdfs::create_symlink(at("fifo"), p);
         },
         stdfs::file_type::fifo},
        {"eight megabytes",
         [](const std::string& p) { store_test::writeFile(p, std::string(8 << 20, 'V')); },
         stdfs::file_type::regular},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stdfs::remove_all(saves());
        stdfs::remove(at("fifo"));
        c.make(saves());
        store::resetFileNotices();
        testing::internal::CaptureStderr();
        store::readSaves();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "[storage] " + saves() +
                      " ist nicht lesbar — wird in diesem Lauf nicht überschrieben\n");
        const std::vector<store::FileNotice> notices = store::takeFileNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].trouble, store::FileTrouble::Unreadable);
        EXPECT_EQ(notices[0].path, saves());
        EXPECT_FALSE(store::currentPuzzle().valid);
        EXPECT_TRUE(store::solves().empty());
        EXPECT_EQ(stdfs::status(saves()).type(), c.type);
        EXPECT_FALSE(stdfs::exists(saves() + ".manipuliert"));
    }
}

// The game's own start: both files unusable at once.
TEST_F(UnreadableFile, InitWithDirectoriesInPlaceOfBothFiles) {
    stdfs::create_directory(saves());
    stdfs::create_directory(data_ + "/settings.dat");
    store::init();
    store::saveSettings();
    store::clearPuzzle();
    store::flush();
    EXPECT_EQ(store::settings().windowW, 1280);
    EXPECT_TRUE(stdfs::is_directory(saves()));
    EXPECT_TRUE(stdfs::is_directory(data_ + "/settings.dat"));
}

// Files the player may not read, in a directory the player may write: the settings saved at
// the end and the game cleared by "New Puzzle" must not replace them. Run as an ordinary user
// (nobody, when this runs as root) in a child process of its own.
TEST_F(UnreadableFile, FilesThePlayerCannotReadAreNeverReplaced) {
    const std::string settings = data_ + "/settings.dat";
    store_test::writeFile(settings, platform::saveEncrypt(R"({"windowW":1000})"));
    store_test::writeFile(saves(), platform::saveEncrypt(R"({"solves_list":[]})"));
    const std::string settingsBefore = store_test::readFile(settings);
    const std::string savesBefore = store_test::readFile(saves());
    const uid_t nobody = 65534;
    ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
    ASSERT_EQ(chmod(settings.c_str(), 0), 0);
    ASSERT_EQ(chmod(saves().c_str(), 0), 0);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(data_.c_str(), nobody, nobody), 0);
    }

    // The child's store starts from locks as they were at the fork: no other thread may hold one.
    ASSERT_EQ(child_process::threadCount(), 1) << "threads running at the fork";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(2);
        store::init();
        EXPECT_EQ(store::settings().windowW, 1280);
        store::settings().windowW = 900;
        store::saveSettings();
        store::clearPuzzle();
        store::flush();
        const std::vector<store::FileNotice> notices = store::takeFileNotices();
        EXPECT_EQ(notices.size(), 2u);
        for (const store::FileNotice& n : notices)
            EXPECT_EQ(n.trouble, store::FileTrouble::Unreadable) << n.path;
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    if (!child_process::waitForExit(child, &status)) {
        child_process::killAndReap(child, &status);
        FAIL() << "the child's store did not finish within " << child_process::kPatience.count()
               << " s";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(store_test::readFile(settings), settingsBefore);
    EXPECT_EQ(store_test::readFile(saves()), savesBefore);
}

}  // namespace
