// Saving must not wait for the disk: with every durable write held until the test lets it go,
// savePuzzle and saveSettings still return, the newest snapshot is the one written next, one
// write at a time, and flush() waits until it is on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "js/json.h"
#include "platform/fs.h"
#include "store/saves.h"
#include "store/sealed.h"
#include "store/settings.h"
#include "tests/store/test_util.h"

namespace {

// Long enough for any machine; a write still held then means the caller waited for it.
constexpr auto kDeadline = std::chrono::seconds(20);

struct HeldDisk {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    bool overran = false;
    int entered = 0;
    std::map<std::string, int> running;  // per file
    int mostAtOnce = 0;                  // the most writes of one file at the same time
    std::vector<std::string> written;    // the sealed bytes, in the order they reached the disk
};

HeldDisk& disk() {
    static HeldDisk d;
    return d;
}

}  // namespace

// This program's disk: every write waits until the test opens it, then lands plainly.
namespace platform::fs {
bool writeDurably(const std::string& path, const std::string&, const std::string& bytes) {
    HeldDisk& d = disk();
    std::unique_lock<std::mutex> lock(d.mutex);
    ++d.entered;
    d.mostAtOnce = std::max(d.mostAtOnce, ++d.running[path]);
    d.changed.notify_all();
    if (!d.changed.wait_for(lock, kDeadline, [&] { return d.open; })) d.overran = true;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    d.written.push_back(bytes);
    --d.running[path];
    return true;
}
}  // namespace platform::fs

namespace {

using HeldDiskSave = store_test::DataDir;

int64_t elapsedIn(const std::string& sealed) {
    std::string text;
    EXPECT_EQ(platform::saveDecrypt(sealed, &text), 0);
    const js::Value doc = js::parse(text);
    const js::Value& v = doc["current_puzzle"]["elapsedMs"];
    return v.type == js::Type::Number ? static_cast<int64_t>(v.num) : -1;
}

TEST_F(HeldDiskSave, SavingReturnsWhileTheDiskHoldsTheWrite) {
    HeldDisk& d = disk();
    store::init();
    store::SavedPuzzle p;
    p.imageId = "level7";
    p.rows = 5;
    p.cols = 6;
    p.pieces = {{"r0c0", 1, 2, false, 0, false}};
    p.elapsedMs = 1;
    store::savePuzzle(p);
    {
        std::unique_lock<std::mutex> lock(d.mutex);
        EXPECT_FALSE(d.overran) << "savePuzzle waited for the disk";
        ASSERT_TRUE(d.changed.wait_for(lock, kDeadline, [&] { return d.entered == 1; }))
            << "the first write to reach the disk";
    }
    // Both arrive while the first write is held; only the newest of them is written after it.
    p.elapsedMs = 2;
    store::savePuzzle(p);
    p.elapsedMs = 3;
    store::savePuzzle(p);
    store::settings().windowW = 1000;
    store::saveSettings();
    {
        std::lock_guard<std::mutex> lock(d.mutex);
        EXPECT_FALSE(d.overran) << "saving waited for the disk";
        d.open = true;
    }
    d.changed.notify_all();
    store::flush();

    std::lock_guard<std::mutex> lock(d.mutex);
    EXPECT_EQ(d.mostAtOnce, 1) << "two writes of one file at once";
    std::vector<int64_t> saves;
    for (const std::string& sealed : d.written) {
        std::string text;
        ASSERT_EQ(platform::saveDecrypt(sealed, &text), 0);
        if (js::parse(text).has("solves_list")) saves.push_back(elapsedIn(sealed));
    }
    EXPECT_EQ(saves, (std::vector<int64_t>{1, 3}));
    EXPECT_EQ(elapsedIn(store_test::readFile(data_ + "/saves.dat")), 3);
    std::string settings;
    ASSERT_EQ(platform::saveDecrypt(store_test::readFile(data_ + "/settings.dat"), &settings), 0);
    EXPECT_EQ(js::parse(settings)["windowW"].num, 1000);
}

}  // namespace
