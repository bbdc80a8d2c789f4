#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "paths/paths.h"
#include "paths/paths_state.h"
#include "platform/record.h"
#include "store/file_notices.h"
#include "store/settings.h"
#include "store/state.h"
#include "tests/support/temp_dir.h"

namespace store_test {

inline std::string hexToBytes(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

inline std::string bytesToHex(const unsigned char* p, size_t n) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out.push_back(kHex[p[i] >> 4]);
        out.push_back(kHex[p[i] & 15]);
    }
    return out;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Points XDG_DATA_HOME at a fresh directory before the data directory is first looked up, and
// lets the store's writes finish before it goes. The records are the test's own, so the data
// directory is this one and the store starts from nothing, whatever ran before in the process.
class DataDir : public TempDir {
  protected:
    void SetUp() override {
        TempDir::SetUp();
        setenv("XDG_DATA_HOME", dir.c_str(), 1);
        data_ = paths::dataDir();
        ASSERT_EQ(data_, dir + "/vostrel");
    }
    void TearDown() override {
        store::flush();
        TempDir::TearDown();
    }
    std::string data_;

  private:
    platform::Installed<paths::State> paths_;
    // The store's writer threads note their troubles here until they end.
    platform::Installed<store::FileNotices> notices_;
    platform::Installed<store::State> store_;
};

}  // namespace store_test
