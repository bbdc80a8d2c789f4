// Replays the kept fuzz inputs (crashes found earlier and the seed corpus) through a fuzz target
// linked into this executable, so that the normal and the sanitizer suite keep checking them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/store/test_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int __attribute__((weak)) LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

// Each replay executable names its test after its target (VOSTREL_FUZZ_NAME).
#define REPLAY_TEST(name) TEST(FuzzReplay, name)

REPLAY_TEST(VOSTREL_FUZZ_NAME) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(nullptr, nullptr);
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VOSTREL_FUZZ_INPUTS)) {
        const std::string bytes = store_test::readFile(entry.path().string());
        SCOPED_TRACE(entry.path().string());
        EXPECT_EQ(
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
            0);
        ++replayed;
    }
    EXPECT_GT(replayed, 0);
}

}  // namespace
