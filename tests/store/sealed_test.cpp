#include "store/sealed.h"

#include <sodium.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "js/json.h"
#include "store/sealed_file.h"
#include "tests/store/test_util.h"

namespace {

using store_test::readFile;
using store_test::writeFile;

const unsigned char* u8(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

// The key the program must derive: BLAKE2b-256 of the seed table followed by the label.
std::string expectedKey() {
    const unsigned char material[] = {VOSTREL_SEAL_SEEDS_BYTES, VOSTREL_SEAL_LABEL_BYTES};
    static_assert(sizeof material == 48);
    EXPECT_GE(sodium_init(), 0);
    std::string key(32, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(key.data()), key.size(), material,
                       sizeof material, nullptr, 0);
    return key;
}

const std::string kText = R"({"a":[1,2,3],"b":"text with \"quotes\"","c":null})";

TEST(SealedFormat, LayoutMatchesTheFileFormat) {
    const std::string sealed = platform::saveEncrypt(kText);
    ASSERT_EQ(sealed.size(), 45 + kText.size());
    EXPECT_EQ(sealed.substr(0, 4), "VSTL");
    EXPECT_EQ(sealed[4], 1);

    // Nonce at 5, tag at 29, ciphertext at 45, no associated data, under the derived key.
    const std::string key = expectedKey();
    std::string plain(kText.size(), '\0');
    ASSERT_EQ(crypto_aead_xchacha20poly1305_ietf_decrypt_detached(
                  reinterpret_cast<unsigned char*>(plain.data()), nullptr, u8(sealed) + 45,
                  kText.size(), u8(sealed) + 29, nullptr, 0, u8(sealed) + 5, u8(key)),
              0);
    EXPECT_EQ(plain, kText);
}

TEST(SealedFormat, OpensAFileSealedByHand) {
    const std::string key = expectedKey();
    std::string nonce(24, '\0');
    for (size_t i = 0; i < nonce.size(); ++i) nonce[i] = static_cast<char>(0x40 + i);
    std::string cipher(kText.size(), '\0');
    std::string tag(16, '\0');
    crypto_aead_xchacha20poly1305_ietf_encrypt_detached(
        reinterpret_cast<unsigned char*>(cipher.data()),
        reinterpret_cast<unsigned char*>(tag.data()), nullptr, u8(kText), kText.size(), nullptr, 0,
        nullptr, u8(nonce), u8(key));
    const std::string file = std::string("VSTL\x01", 5) + nonce + tag + cipher;

    std::string plain;
    EXPECT_EQ(platform::saveDecrypt(file, &plain), 0);
    EXPECT_EQ(plain, kText);
}

TEST(SealedFormat, EverySealUsesAFreshNonce) {
    const std::string a = platform::saveEncrypt(kText);
    const std::string b = platform::saveEncrypt(kText);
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
    wrongVersion[4] = 2;
    struct Case {
        const char* name;
        std::string bytes;
        int code;
    };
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
        EXPECT_EQ(platform::saveDecrypt(c.bytes, nullptr), c.code) << c.name;
        EXPECT_EQ(plain, c.code == 0 ? kText : "") << c.name;
    }
}

TEST(SealedFormat, AnyChangedByteIsRejected) {
    const std::string good = platform::saveEncrypt(kText);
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
    EXPECT_TRUE(platform::looksSealed("VSTL" + std::string(41, '\x7f')));
    EXPECT_FALSE(platform::looksSealed("VSTL" + std::string(40, '\x7f')));
    EXPECT_FALSE(platform::looksSealed("VSTX" + std::string(41, '\x7f')));
    EXPECT_FALSE(platform::looksSealed(""));
}

class SealedFile : public TempDir {
  protected:
    std::string path() const { return dir + "/settings.dat"; }
    std::string aside() const { return path() + ".manipuliert"; }
};

TEST_F(SealedFile, WriteThenReadGivesTheCompactText) {
    js::Value v = js::parse(kText);
    ASSERT_EQ(v.type, js::Type::Object);
    store::writeSealed(path(), v.dump());
    EXPECT_TRUE(platform::looksSealed(readFile(path())));
    EXPECT_FALSE(std::filesystem::exists(path() + ".neu"));
    EXPECT_EQ(store::readSealed(path()), v.dump());
}

TEST_F(SealedFile, MissingEmptyAndEmptySealedFilesStayWithoutMessage) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(store::readSealed(path()), "");
    writeFile(path(), "");
    EXPECT_EQ(store::readSealed(path()), "");
    EXPECT_TRUE(std::filesystem::exists(path()));
    writeFile(path(), platform::saveEncrypt(""));
    EXPECT_EQ(store::readSealed(path()), "");
    EXPECT_EQ(readFile(path()).size(), 45u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(std::filesystem::exists(aside()));
}

TEST_F(SealedFile, DamagedFilesAreMovedAside) {
    std::string good = platform::saveEncrypt(kText);
    std::string flipped = good;
    flipped[50] ^= 0x20;
    std::string version2 = good;
    version2[4] = 2;
    const std::pair<const char*, std::string> cases[] = {
        {"44 bytes", good.substr(0, 44)},
        {"version 2", version2},
        {"plain json", kText},
        {"changed byte", flipped},
    };
    for (const auto& [name, bytes] : cases) {
        writeFile(aside(), "older damaged file");
        writeFile(path(), bytes);
        testing::internal::CaptureStderr();
        EXPECT_EQ(store::readSealed(path()), "") << name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "[storage] " + path() + " war nicht lesbar — beiseitegelegt\n")
            << name;
        EXPECT_FALSE(std::filesystem::exists(path())) << name;
        EXPECT_EQ(readFile(aside()), bytes) << name;
    }
}

TEST_F(SealedFile, FailedWriteKeepsTheOldFile) {
    js::Value v = js::parse(kText);
    store::writeSealed(path(), v.dump());
    const std::string before = readFile(path());
    // A directory where the temporary file belongs makes the write fail.
    std::filesystem::create_directory(path() + ".neu");
    js::Value other = js::parse(R"({"z":0})");
    store::writeSealed(path(), other.dump());
    EXPECT_EQ(readFile(path()), before);
    EXPECT_EQ(store::readSealed(path()), v.dump());
}

}  // namespace
