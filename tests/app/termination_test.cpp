#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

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

}  // namespace
