/*
 * Checks reading JSON from a file and replacing a file with a new document, inside a temporary
 * directory. A failed read must leave the caller's value as it was, and a failed write must leave
 * the old file as it was. Writing goes through a neighbour with ".tmp" added to the name, which
 * must be gone after success.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "js/json.h"
#include "tests/support/temp_dir.h"

namespace {

using JsonFile = TempDir;

}  // namespace

TEST_F(JsonFile, ParseFileKeepsOutputOnFailure) {
    js::Value out = js::parse("[\"untouched\"]");
    writeText(at("bad"), "{\"a\":");
    // Valid JSON, yet refused: parse also returns Null for broken text, so a null document looks
    // like a failure.
    writeText(at("null"), "null");
    writeText(at("empty"), "");
    std::filesystem::create_directory(at("directory"));
    // Two bytes over the limit but otherwise a valid blank array, so the size alone makes it fail.
    writeText(at("huge"), "[" + std::string(js::kMaxFileBytes, ' ') + "]");
    for (const char* name : {"missing", "bad", "null", "empty", "directory", "huge"}) {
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

// A directory where the temporary file belongs makes the write fail: no rename may happen.
TEST_F(JsonFile, FailedWriteLeavesOldFile) {
    writeText(at("s.json"), "{\"old\":1}");
    // The inner directory keeps s.json.tmp from being empty, so a plain remove cannot clear it out
    // of the way.
    std::filesystem::create_directories(at("s.json.tmp/inside"));
    EXPECT_FALSE(js::writeFileAtomic(at("s.json"), js::parse("{\"new\":2}")));
    EXPECT_EQ(readText(at("s.json")), "{\"old\":1}");
}
