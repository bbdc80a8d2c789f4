// The sealed files rely on libsodium computing XChaCha20-Poly1305 and unkeyed BLAKE2b-256
// exactly as published; these are the published answers.
#include <sodium.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/store/test_util.h"

namespace {

using store_test::bytesToHex;
using store_test::hexToBytes;

// libsodium takes unsigned char pointers while std::string hands out char. The result points into
// the string and carries no length, so the string must outlive the call and its size is passed
// separately.
const unsigned char* u8(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

struct XChaChaVectors : ::testing::Test {
    // sodium_init gives 0 the first time and 1 when the library is already running, so anything
    // not negative lets a later test in the same process go on.
    void SetUp() override { ASSERT_GE(sodium_init(), 0); }
    // AEAD_XChaCha20_Poly1305 test vector of draft-irtf-cfrg-xchacha-03, appendix A.3.1.
    const std::string plain =
        "Ladies and Gentlemen of the class of '99: If I could offer you only one tip for the "
        "future, sunscreen would be it.";
    const std::string aad = hexToBytes("50515253c0c1c2c3c4c5c6c7");
    const std::string key =
        hexToBytes("808182838485868788898a8b8c8d8e8f909192939495969798999a9b9c9d9e9f");
    const std::string nonce = hexToBytes("404142434445464748494a4b4c4d4e4f5051525354555657");
    const std::string cipherHex =
        "bd6d179d3e83d43b9576579493c0e939572a1700252bfaccbed2902c21396cbb"
        "731c7f1b0b4aa6440bf3a82f4eda7e39ae64c6708c54c216cb96b72e1213b452"
        "2f8c9ba40db5d945b11b69b982c1bb9e3f3fac2bc369488f76b2383565d3fff9"
        "21f9664c97637da9768812f615c68b13b52e";
    const std::string tagHex = "c0875924c1c7987947deafd8780acf49";
};

TEST_F(XChaChaVectors, EncryptGivesPublishedCiphertextAndTag) {
    // The stream cipher adds no padding, so the ciphertext is exactly as long as the plaintext,
    // and the 16-byte tag comes back in a buffer of its own.
    std::string cipher(plain.size(), '\0');
    unsigned char tag[16];
    ASSERT_EQ(crypto_aead_xchacha20poly1305_ietf_encrypt_detached(
                  reinterpret_cast<unsigned char*>(cipher.data()), tag, nullptr, u8(plain),
                  plain.size(), u8(aad), aad.size(), nullptr, u8(nonce), u8(key)),
              0);
    EXPECT_EQ(bytesToHex(u8(cipher), cipher.size()), cipherHex);
    EXPECT_EQ(bytesToHex(tag, sizeof tag), tagHex);
}

TEST_F(XChaChaVectors, DecryptOpensPublishedCiphertextAndRejectsChanges) {
    const std::string cipher = hexToBytes(cipherHex);
    std::string tag = hexToBytes(tagHex);
    std::string out(cipher.size(), '\0');
    // Decryption checks the tag over ciphertext and additional data before it gives out text, so a
    // return of 0 already means that both matched.
    ASSERT_EQ(crypto_aead_xchacha20poly1305_ietf_decrypt_detached(
                  reinterpret_cast<unsigned char*>(out.data()), nullptr, u8(cipher), cipher.size(),
                  u8(tag), u8(aad), aad.size(), u8(nonce), u8(key)),
              0);
    EXPECT_EQ(out, plain);
    // One flipped bit turns the first tag byte from c0 into c1. Ciphertext, nonce, key and
    // additional data stay as they were, so the refusal below can come from the tag alone.
    tag[0] ^= 1;
    EXPECT_NE(crypto_aead_xchacha20poly1305_ietf_decrypt_detached(
                  reinterpret_cast<unsigned char*>(out.data()), nullptr, u8(cipher), cipher.size(),
                  u8(tag), u8(aad), aad.size(), u8(nonce), u8(key)),
              0);
}

TEST(Blake2b256, PublishedDigests) {
    // This test has no fixture to start the library, so it does so itself and also runs when it is
    // the one test selected.
    ASSERT_GE(sodium_init(), 0);
    struct Case {
        std::string input;
        const char* digest;
    };
    const Case cases[] = {
        {"", "0e5751c026e543b2e8ab2eb06099daa1d1e5df47778f7787faab45cdf12fe3a8"},
        {"abc", "bddd813c634239723171ef3fee98579b94964e3bb1cb3e427262c8c068d52319"},
    };
    for (const Case& c : cases) {
        unsigned char out[32];
        // A null key of length 0 selects the unkeyed hash. The output length goes into BLAKE2b's
        // parameters, so these 32 bytes are not the first half of a 64-byte digest.
        ASSERT_EQ(crypto_generichash(out, sizeof out, u8(c.input), c.input.size(), nullptr, 0), 0);
        EXPECT_EQ(bytesToHex(out, sizeof out), c.digest) << '"' << c.input << '"';
    }
}

}  // namespace
