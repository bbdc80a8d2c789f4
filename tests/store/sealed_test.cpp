/*
 * Pins down the sealed format byte by byte, and how sealed files are written and read on disk. The
 * SealedFormat tests work on strings: what saveEncrypt makes is opened with libsodium directly,
 * and what the helper seals by hand is opened with saveDecrypt, so neither direction is checked
 * only against its own counterpart. The SealedFile tests use a temporary directory and also check
 * what is left on disk when a write fails or the content is damaged.
 */
#include "store/sealed.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "js/json.h"
#include "store/sealed_file.h"
#include "tests/store/seal_by_hand.h"
#include "tests/store/test_util.h"

namespace {

using store_test::expectedKey;
using store_test::readFile;
using store_test::u8;
using store_test::writeFile;

const std::string kText = R"({"a":[1,2,3],"b":"text with \"quotes\"","c":null})";

TEST(SealedFormat, LayoutMatchesTheFileFormat) {
    const std::string sealed = platform::saveEncrypt(kText);
    // 4 bytes of magic, 1 of version, 24 of nonce and 16 of tag make 45; the ciphertext is as long
    // as the text.
    ASSERT_EQ(sealed.size(), 45 + kText.size());
    EXPECT_EQ(sealed.substr(0, 4), "VSTL");
    EXPECT_EQ(sealed[4], 1);

    // Nonce at 5, tag at 29, ciphertext at 45, no associated data, under the derived key.
    const std::string key = expectedKey();
    std::string plain(kText.size(), '\0');
    // A result of 0 means that the tag matched, which confirms key, nonce and offsets together.
    ASSERT_EQ(crypto_aead_xchacha20poly1305_ietf_decrypt_detached(
                  reinterpret_cast<unsigned char*>(plain.data()), nullptr, u8(sealed) + 45,
                  kText.size(), u8(sealed) + 29, nullptr, 0, u8(sealed) + 5, u8(key)),
              0);
    EXPECT_EQ(plain, kText);
}

TEST(SealedFormat, OpensAFileSealedByHand) {
    std::string plain;
    EXPECT_EQ(platform::saveDecrypt(store_test::sealByHand(kText), &plain), 0);
    EXPECT_EQ(plain, kText);
}

TEST(SealedFormat, EverySealUsesAFreshNonce) {
    const std::string a = platform::saveEncrypt(kText);
    const std::string b = platform::saveEncrypt(kText);
    // Using a nonce twice with the same key would expose how two texts differ, so equal texts must
    // still seal differently.
    EXPECT_NE(a.substr(5, 24), b.substr(5, 24));
    EXPECT_NE(a, b);
    std::string pa, pb;
    EXPECT_EQ(platform::saveDecrypt(a, &pa), 0);
    EXPECT_EQ(platform::saveDecrypt(b, &pb), 0);
    EXPECT_EQ(pa, kText);
    EXPECT_EQ(pb, kText);
}

TEST(SealedFormat, EmptyTextSealsToFortyFiveBytes) {
    const std::string sealed = platform::saveEncrypt("");
    ASSERT_EQ(sealed.size(), 45u);
    // Filled beforehand, to show that opening an empty text really overwrites the output.
    std::string plain = "stale";
    EXPECT_EQ(platform::saveDecrypt(sealed, &plain), 0);
    EXPECT_EQ(plain, "");
    // One byte short is no sealed file, even with the magic in front.
    EXPECT_EQ(platform::saveDecrypt(sealed.substr(0, 44), &plain), 2);
    EXPECT_TRUE(platform::looksSealed(sealed));
    EXPECT_FALSE(platform::looksSealed(sealed.substr(0, 44)));
}

TEST(SealedFormat, ResultCodes) {
    const std::string good = platform::saveEncrypt(kText);
    std::string wrongVersion = good;
    // The tag is made without associated data and so does not cover the version; that byte needs
    // its own check.
    wrongVersion[4] = 2;
    struct Case {
        const char* name;
        std::string bytes;
        int code;
    };
    // Code 0 means opened, 1 empty input and 2 everything else. The 60 blanks make the plain JSON
    // longer than 45 bytes, so it fails for its missing magic and not for its length.
    const Case cases[] = {
        {"empty", "", 1},
        {"one byte", "V", 2},
        {"plain json", std::string(60, ' ') + kText, 2},
        {"wrong version", wrongVersion, 2},
        {"truncated", good.substr(0, good.size() - 1), 2},
        {"extended", good + "x", 2},
        {"good", good, 0},
    };
    for (const Case& c : cases) {
        std::string plain = "stale";
        EXPECT_EQ(platform::saveDecrypt(c.bytes, &plain), c.code) << c.name;
        // Passing no output is allowed and must give the same code.
        EXPECT_EQ(platform::saveDecrypt(c.bytes, nullptr), c.code) << c.name;
        // A failed call empties the output, so a caller never keeps old text.
        EXPECT_EQ(plain, c.code == 0 ? kText : "") << c.name;
    }
}

TEST(SealedFormat, AnyChangedByteIsRejected) {
    const std::string good = platform::saveEncrypt(kText);
    // Runs through magic, version, nonce, tag and ciphertext. XOR with a value other than 0 always
    // changes the byte: here the lowest bit, the highest bit or all eight.
    for (size_t i = 0; i < good.size(); ++i) {
        for (unsigned char flip : {0x01, 0x80, 0xFF}) {
            std::string bad = good;
            bad[i] = static_cast<char>(bad[i] ^ flip);
            std::string plain = "stale";
            EXPECT_EQ(platform::saveDecrypt(bad, &plain), 2) << "offset " << i;
            EXPECT_EQ(plain, "") << "offset " << i;
        }
    }
}

TEST(SealedFormat, LooksSealedChecksOnlyLengthAndMagic) {
    // 4 + 41 = 45 bytes is the shortest length that passes. The filler also stands in the version
    // byte, so a true result does not mean that the text can be opened.
    EXPECT_TRUE(platform::looksSealed("VSTL" + std::string(41, '\x7f')));
    EXPECT_FALSE(platform::looksSealed("VSTL" + std::string(40, '\x7f')));
    EXPECT_FALSE(platform::looksSealed("VSTX" + std::string(41, '\x7f')));
    EXPECT_FALSE(platform::looksSealed(""));
}

class SealedFile : public TempDir {
  protected:
    std::string path() const { return dir + "/settings.dat"; }
};

TEST_F(SealedFile, WriteThenReadGivesTheCompactText) {
    js::Value v = js::parse(kText);
    ASSERT_EQ(v.type, js::Type::Object);
    EXPECT_TRUE(store::writeSealed(path(), v.dump()));
    EXPECT_TRUE(platform::looksSealed(readFile(path())));
    // The new content goes through this temporary path, which must be gone after a successful
    // write.
    EXPECT_FALSE(std::filesystem::exists(path() + ".neu"));
    const store::SealedRead read = store::readSealed(path());
    EXPECT_EQ(read.status, store::Sealed::Opened);
    EXPECT_EQ(read.text, v.dump());
}

// Reading only tells what is there: nothing is moved and nothing is said, whatever it finds.
TEST_F(SealedFile, ReadTellsWhatIsThereAndLeavesIt) {
    const std::string good = platform::saveEncrypt(kText);
    std::string flipped = good;
    // Offset 50 is the sixth byte of the ciphertext, so the header stays intact and only the tag
    // reveals the change.
    flipped[50] ^= 0x20;
    std::string version2 = good;
    version2[4] = 2;
    struct Case {
        const char* name;
        std::string bytes;
        store::Sealed status;
        std::string text;
    };
    const Case cases[] = {
        {"empty file", "", store::Sealed::Nothing, ""},
        {"empty text", platform::saveEncrypt(""), store::Sealed::Opened, ""},
        {"good", good, store::Sealed::Opened, kText},
        {"44 bytes", good.substr(0, 44), store::Sealed::Damaged, ""},
        {"version 2", version2, store::Sealed::Damaged, ""},
        {"plain json", kText, store::Sealed::Damaged, ""},
        {"changed byte", flipped, store::Sealed::Damaged, ""},
    };
    testing::internal::CaptureStderr();
    // A missing file and an empty one both count as Nothing, whereas a sealed empty text counts as
    // Opened.
    EXPECT_EQ(store::readSealed(path()).status, store::Sealed::Nothing);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path(), c.bytes);
        const store::SealedRead read = store::readSealed(path());
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.text, c.text);
        EXPECT_EQ(readFile(path()), c.bytes);
    }
    std::filesystem::remove(path());
    // A directory at the path exists but cannot be read as a file, which is reported apart from
    // damaged content.
    std::filesystem::create_directory(path());
    EXPECT_EQ(store::readSealed(path()).status, store::Sealed::Unreadable);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(std::filesystem::directory_iterator(dir)->path(), path());
}

TEST_F(SealedFile, FailedWriteKeepsTheOldFile) {
    js::Value v = js::parse(kText);
    ASSERT_TRUE(store::writeSealed(path(), v.dump()));
    const std::string before = readFile(path());
    // A directory where the temporary file belongs makes the write fail.
    std::filesystem::create_directories(path() + ".neu/inside");
    // The entry inside keeps a plain remove from clearing the directory away. As the write fails
    // at the temporary path, the old file is never touched.
    EXPECT_FALSE(store::writeSealed(path(), R"({"z":0})"));
    EXPECT_EQ(readFile(path()), before);
    EXPECT_EQ(store::readSealed(path()).text, v.dump());
}

}  // namespace
