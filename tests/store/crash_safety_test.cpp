// A process killed at any moment while its writer thread rewrites saves.dat must leave a
// complete old or new file behind, never an empty, partial or unreadable one.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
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
#include "tests/support/child_process.h"

namespace {

constexpr int kKills = 300;
constexpr int kPieces = 110;
constexpr int kSolves = 40;
// A kill waits at most this long after the child's first snapshot, however slow one durable
// write was measured: a slow fsync on a loaded disk would otherwise stretch the run past any
// timeout.
constexpr int64_t kMaxDelayUs = 200000;
// Kills stop once the loop has run this long; what they showed is checked all the same.
constexpr std::chrono::seconds kKillingBudget{120};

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

// The child starts as the game does, from the file on disk, says so on `ready`, and its writer
// thread then writes the newest snapshot over and over while this loop keeps handing it new
// ones. It dies with the test process, so a failed test leaves no writer behind.
[[noreturn]] void rewriteForever(store::SavedPuzzle p, int ready) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    store::init();
    ++p.elapsedMs;
    store::savePuzzle(p);
    const char c = 'w';
    if (write(ready, &c, 1) != 1) _exit(2);
    for (;;) {
        ++p.elapsedMs;
        store::savePuzzle(p);
    }
}

// A forked writer, killed and reaped when the test leaves early.
struct Writer {
    pid_t pid = -1;
    ~Writer() {
        int status = 0;
        if (pid > 0) child_process::killAndReap(pid, &status);
    }
};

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
    // each child has handed over its first snapshot, and the kill follows within a few times
    // the length of one durable write. This process writes its first file directly, so that no
    // writer thread of its own is copied into the children.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(store::writeSealed(path(), store::savesToJson(p, solves).dump()));
    const auto oneWriteUs = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count();

    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(
        0, static_cast<int>(std::clamp<int64_t>(4 * oneWriteUs, 4000, kMaxDelayUs)));

    // fork copies this thread alone: a lock another one held would stay held in every child.
    ASSERT_EQ(child_process::threadCount(), 1) << "threads running at the fork";
    int64_t last = 0;
    int advanced = 0;
    int kills = 0;
    for (; kills < kKills && std::chrono::steady_clock::now() - start < kKillingBudget; ++kills) {
        p.elapsedMs = last;
        int ready[2];
        ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);
        Writer child;
        child.pid = fork();
        ASSERT_GE(child.pid, 0);
        if (child.pid == 0) rewriteForever(p, ready[1]);
        close(ready[1]);
        char c = 0;
        const bool started =
            child_process::readByteWithin(ready[0], &c) == child_process::Read::Byte;
        close(ready[0]);
        ASSERT_TRUE(started) << "kill " << kills << ": the child's first snapshot";
        usleep(static_cast<useconds_t>(delayUs(rng)));
        int status = 0;
        ASSERT_TRUE(child_process::killAndReap(child.pid, &status))
            << "kill " << kills << ": the child's end after SIGKILL";
        child.pid = -1;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        const int64_t now = generationOnDisk();
        ASSERT_GE(now, last) << "kill " << kills;
        if (now > last) ++advanced;
        last = now;
        for (const std::string& name : platform::fs::listDir(data_))
            ASSERT_EQ(name.find(".manipuliert"), std::string::npos) << "kill " << kills;
        if (HasFailure()) return;
    }
    SCOPED_TRACE(std::to_string(kills) + " kills");
    // The children did rewrite the file, so the kills landed among real writes.
    EXPECT_GT(advanced, 0);
}

}  // namespace
