// Private temporary directories for tests.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

// A fresh directory under /tmp, or an empty string when none could be made.
inline std::string makeTempDir() {
    char tmpl[] = "/tmp/vostrel_test_XXXXXX";
    return mkdtemp(tmpl) ? std::string(tmpl) : std::string();
}

// Removes a directory made by makeTempDir with everything in it; an empty name is left alone.
inline void removeTempDir(const std::string& dir) {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
}

// A fresh directory per test, removed afterwards.
class TempDir : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = makeTempDir();
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override { removeTempDir(dir); }

    std::string at(const std::string& name) const { return dir + "/" + name; }

    static void writeText(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string readText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string dir;
};
