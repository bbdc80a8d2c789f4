// A process killed at any moment while its writer thread rewrites saves.dat must leave a
// complete old or new file behind, never an empty, partial or unreadable one.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>

#include "js/json.h"
#include "platform/fs.h"
#include "store/saves.h"
#include "store/saves_json.h"
#include "store/sealed.h"
#include "store/sealed_file.h"
#include "tests/store/test_util.h"

namespace {

constexpr int kKills = 300;
constexpr int kPieces = 110;
constexpr int kSolves = 40;

class SavesCrash : public store_test::DataDir {
  protected:
    std::string path() const { return data_ + "/saves.dat"; }

    // The generation written into elapsedMs, or -1 with a failure when the file is not a whole
    // document as the writer produces it.
    int64_t generationOnDisk() const {
        std::string text;
        const int rc = platform::saveDecrypt(store_test::readFile(path()), &text);
        EXPECT_EQ(rc, 0) << "saves.dat does not open";
        const js::Value doc = js::parse(text);
        const js::Value& cur = doc["current_puzzle"];
        EXPECT_EQ(cur["pieces"].size(), static_cast<size_t>(kPieces));
        EXPECT_EQ(cur["pieces"][kPieces - 1]["id"].str, "p" + std::to_string(kPieces - 1));
        EXPECT_EQ(doc["solves_list"].size(), static_cast<size_t>(kSolves));
        if (rc != 0 || cur["elapsedMs"].type != js::Type::Number) return -1;
        return static_cast<int64_t>(cur["elapsedMs"].num);
    }
};

// The child starts as the game does, from the file on disk; its writer thread then writes the
// newest snapshot over and over while this loop keeps handing it new ones.
[[noreturn]] void rewriteForever(store::SavedPuzzle p) {
    store::init();
    for (;;) {
        ++p.elapsedMs;
        store::savePuzzle(p);
    }
}

TEST_F(SavesCrash, KilledWriterLeavesAWholeFile) {
    std::vector<store::SolveEntry> solves;
    for (int i = 0; i < kSolves; ++i)
        solves.push_back({std::to_string(i) + "_0", "level" + std::to_string(i), 5, 6, i, i});
    store::SavedPuzzle p;
    p.valid = true;
    p.imageId = "level1";
    p.rows = 10;
    p.cols = 11;
    for (int i = 0; i < kPieces; ++i)
        p.pieces.push_back(
            {"p" + std::to_string(i), i * 1.25, i * 0.5, i % 3 == 0, 90, i % 2 == 1});
    // Kills must land among writes however slow this build is (sanitizers, a loaded machine):
    // spread them over a few times the length of one durable write. This process writes its
    // first file directly, so that no writer thread of its own is copied into the children.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(store::writeSealed(path(), store::savesToJson(p, solves).dump()));
    const auto oneWriteUs = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count();

    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(
        0, static_cast<int>(std::max<int64_t>(4000, 4 * oneWriteUs)));

    int64_t last = 0;
    int advanced = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        p.elapsedMs = last;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) rewriteForever(p);
        usleep(static_cast<useconds_t>(delayUs(rng)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        const int64_t now = generationOnDisk();
        ASSERT_GE(now, last) << "kill " << kill;
        if (now > last) ++advanced;
        last = now;
        for (const std::string& name : platform::fs::listDir(data_))
            ASSERT_EQ(name.find(".manipuliert"), std::string::npos) << "kill " << kill;
        if (HasFailure()) return;
    }
    // The children did rewrite the file, so the kills landed among real writes.
    EXPECT_GT(advanced, 0);
}

}  // namespace
