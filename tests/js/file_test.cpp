#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "js/json.h"

namespace {

class JsonFile : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/vostrel_js_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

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

}  // namespace

TEST_F(JsonFile, ParseFileKeepsOutputOnFailure) {
    js::Value out = js::parse("[\"untouched\"]");
    writeText(at("bad"), "{\"a\":");
    writeText(at("null"), "null");
    writeText(at("empty"), "");
    for (const char* name : {"missing", "bad", "null", "empty"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(js::parseFile(at(name), &out));
        EXPECT_EQ(out.dump(), "[\"untouched\"]");
    }
    writeText(at("good"), " {\"k\":[1,\"\xC3\xA9\"]}\n");
    EXPECT_TRUE(js::parseFile(at("good"), &out));
    EXPECT_EQ(out.dump(), "{\"k\":[1,\"\xC3\xA9\"]}");
}

TEST_F(JsonFile, WriteFileAtomicReplacesWholeFile) {
    writeText(at("s.json"), "a much longer old document that must vanish completely");
    js::Value v = js::parse("{\"x\":0.35}");
    ASSERT_TRUE(js::writeFileAtomic(at("s.json"), v));
    EXPECT_EQ(readText(at("s.json")), "{\"x\":0.34999999999999998}");
    EXPECT_FALSE(std::filesystem::exists(at("s.json.tmp")));

    js::Value back;
    ASSERT_TRUE(js::parseFile(at("s.json"), &back));
    EXPECT_EQ(back.dump(), v.dump());
}

TEST_F(JsonFile, WriteFileAtomicFailsWithoutDirectory) {
    EXPECT_FALSE(js::writeFileAtomic(at("nodir/s.json"), js::Value()));
}

// /dev/null takes the bytes but cannot be flushed: the rename must not happen.
TEST_F(JsonFile, FailedFlushLeavesOldFile) {
    writeText(at("s.json"), "{\"old\":1}");
    ASSERT_EQ(symlink("/dev/null", at("s.json.tmp").c_str()), 0);
    EXPECT_FALSE(js::writeFileAtomic(at("s.json"), js::parse("{\"new\":2}")));
    EXPECT_EQ(readText(at("s.json")), "{\"old\":1}");
}
