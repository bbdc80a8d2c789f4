#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "app/termination.h"

namespace {

TEST(Termination, FirstSignalOnlyAsksToStop) {
    app::installTerminationHandlers();
    EXPECT_FALSE(app::terminationRequested());
    std::raise(SIGTERM);
    EXPECT_TRUE(app::terminationRequested());
}

struct SignalPair {
    int first;
    int second;
    int status;
};

class SecondSignal : public ::testing::TestWithParam<SignalPair> {};

TEST_P(SecondSignal, ExitsAtOnceWith128PlusSignal) {
    // A fresh process: the flag may already be set in this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const SignalPair p = GetParam();
    EXPECT_EXIT(
        {
            app::installTerminationHandlers();
            std::raise(p.first);
            if (!app::terminationRequested()) std::_Exit(2);
            std::raise(p.second);
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(p.status), "");
}

INSTANTIATE_TEST_SUITE_P(Pairs, SecondSignal,
                         ::testing::Values(SignalPair{SIGINT, SIGINT, 130},
                                           SignalPair{SIGTERM, SIGHUP, 129},
                                           SignalPair{SIGHUP, SIGTERM, 143}));

// A start with nothing to save ends at the first signal, also one that came before it said so.
TEST(EndAtFirstSignal, TheFirstSignalEndsAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            app::installTerminationHandlers();
            app::endAtFirstSignal();
            std::raise(SIGTERM);
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(143), "");
    EXPECT_EXIT(
        {
            app::installTerminationHandlers();
            std::raise(SIGHUP);
            app::endAtFirstSignal();
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(129), "");
}

// Whether the child ended within the bound, reaped if so.
bool endsWithin(pid_t pid, std::chrono::seconds bound) {
    const auto end = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// SDL shows a message box in a child it forks and waits for; the box goes with the start.
TEST(EndAtFirstSignal, AChildForkedSinceGoesWithTheProcess) {
    // The box, orphaned when the start ends, comes to this process to be waited for.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t start = fork();
    ASSERT_GE(start, 0);
    if (start == 0) {
        app::installTerminationHandlers();
        app::endAtFirstSignal();
        const pid_t box = fork();
        if (box == 0) {
            for (;;) pause();
        }
        if (write(fds[1], &box, sizeof box) != sizeof box) std::_Exit(2);
        for (;;) pause();
    }
    close(fds[1]);
    pid_t box = 0;
    const bool told = read(fds[0], &box, sizeof box) == sizeof box;
    close(fds[0]);
    ASSERT_TRUE(told) << "the start did not fork its box";
    kill(start, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(start, &status, 0), start);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 143) << status;
    const bool boxEnded = endsWithin(box, std::chrono::seconds(30));
    EXPECT_TRUE(boxEnded) << "the box's process outlived the start by 30 s";
    if (!boxEnded) {
        kill(box, SIGKILL);
        waitpid(box, nullptr, 0);
    }
}

}  // namespace
