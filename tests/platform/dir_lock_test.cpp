/*
 * Checks that a directory lock has one holder at a time, within a process and between processes,
 * and that it is free again as soon as the holder lets go or dies. The tests with a second process
 * fork a child and use pipes to order the steps, so neither side relies on sleeping. Waits on a
 * child have a bound, and a child that overruns it is killed, so a failure cannot hang the run.
 */
#include "platform/dir_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::DirLock;
using State = DirLock::State;
using DirLockTest = TempDir;

// Exit status of a child, -1 when it did not end normally, -2 when it had not ended within
// the bound (it is then killed).
int reap(pid_t pid) {
    int status = 0;
    if (!child_process::waitForExit(pid, &status)) {
        child_process::killAndReap(pid, &status);
        return -2;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(DirLockTest, OneHolderAtATimeWithinAProcess) {
    {
        DirLock first(dir);
        EXPECT_EQ(first.state(), State::Held);
        DirLock second(dir);
        EXPECT_EQ(second.state(), State::HeldByOther);
        // Finding the lock taken is a normal outcome and gives no error text.
        EXPECT_TRUE(second.error().empty());
    }
    DirLock afterwards(dir);
    EXPECT_EQ(afterwards.state(), State::Held);
}

TEST_F(DirLockTest, AnotherProcessHoldsItUntilItDies) {
    // Through held the child reports its result; stay only keeps it alive, because the parent
    // holds the write end open and sends nothing.
    int held[2];
    int stay[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(stay), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DirLock lock(dir);
        const char c = lock.state() == State::Held ? 'y' : 'n';
        // _exit leaves without running the destructors and exit handlers copied from the test
        // process.
        if (::write(held[1], &c, 1) != 1) ::_exit(2);
        // Never written: the parent kills this process, or the bound ends it.
        char never = 0;
        child_process::readByteWithin(stay[0], &never);
        ::_exit(0);
    }
    ::close(held[1]);
    ::close(stay[0]);
    char c = 0;
    ASSERT_EQ(child_process::readByteWithin(held[0], &c), child_process::Read::Byte)
        << "the child's word on the lock";
    EXPECT_EQ(c, 'y');
    EXPECT_EQ(DirLock(dir).state(), State::HeldByOther);

    ::kill(child, SIGKILL);
    // Waiting comes before the next check, as kill() returns before the child is gone. -1 stands
    // for an end by signal.
    EXPECT_EQ(reap(child), -1) << "the lock holder's end after SIGKILL";
    EXPECT_EQ(DirLock(dir).state(), State::Held);
    ::close(held[0]);
    ::close(stay[1]);
}

TEST_F(DirLockTest, AProgramStartedByTheHolderDoesNotKeepIt) {
    auto lock = std::make_unique<DirLock>(dir);
    ASSERT_EQ(lock->state(), State::Held);
    int execed[2];
    int input[2];
    // The close-on-exec flag makes the pipe a signal: once cat has replaced the child, the write
    // end is closed and the parent reads end of file.
    ASSERT_EQ(::pipe2(execed, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe(input), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(input[0], 0);
        ::close(input[1]);
        // Runs until its input is closed; the exec closes execed[1], which the parent sees.
        ::execl("/bin/cat", "cat", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(execed[1]);
    ::close(input[0]);
    char c = 0;
    EXPECT_EQ(child_process::readByteWithin(execed[0], &c), child_process::Read::Closed)
        << "the exec of cat";

    // cat is still running at this point. Had it inherited the lock's descriptor, the directory
    // would stay locked after this release.
    lock.reset();
    EXPECT_EQ(DirLock(dir).state(), State::Held);
    ::close(input[1]);
    EXPECT_EQ(reap(child), 0) << "cat's end once its input closed";
    ::close(execed[0]);
}

TEST_F(DirLockTest, AMissingDirectoryIsUnavailable) {
    DirLock lock(at("missing"));
    EXPECT_EQ(lock.state(), State::Unavailable);
    EXPECT_FALSE(lock.error().empty());
}

TEST_F(DirLockTest, ALockFileWithoutWriteAccessStillLocks) {
    // The mode bits do not bind root, so the test would prove nothing there.
    if (::geteuid() == 0) GTEST_SKIP() << "root may write to any file";
    { DirLock create(dir); }
    // The lock file left by the first lock becomes read-only, so the locks below must manage
    // without opening it for writing.
    ASSERT_EQ(::chmod(at(DirLock::kFileName).c_str(), 0400), 0);
    DirLock first(dir);
    EXPECT_EQ(first.state(), State::Held);
    EXPECT_EQ(DirLock(dir).state(), State::HeldByOther);
}

}  // namespace
