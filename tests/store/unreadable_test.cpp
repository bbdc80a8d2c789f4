// Whatever stands where a store file belongs (a directory, a device, a FIFO, something far too
// large) must neither end nor stall the start, and must still be there afterwards.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "store/saves.h"
#include "store/settings.h"
#include "store/state.h"
#include "tests/store/test_util.h"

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
        store::readSaves();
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
    EXPECT_EQ(store::settings().windowW, 1280);
    EXPECT_TRUE(stdfs::is_directory(saves()));
    EXPECT_TRUE(stdfs::is_directory(data_ + "/settings.dat"));
}

}  // namespace
