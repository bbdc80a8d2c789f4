#include "store/background_writer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Ending the writer (as the process does at exit) still runs the job that waits.
TEST(BackgroundWriter, EndingRunsTheWaitingJob) {
    std::vector<int> ran;
    {
        store::BackgroundWriter writer;
        writer.post([&] { ran.push_back(1); });
        writer.flush();
        writer.post([&] { ran.push_back(2); });
    }
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

}  // namespace
