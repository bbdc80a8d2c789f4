// The sealed format built from libsodium directly, so that a test can make or open a file
// without the program's own sealing. Needs the VOSTREL_SEAL_* build settings.
#pragma once

#include <sodium.h>

#include <gtest/gtest.h>

#include <string>

namespace store_test {

inline const unsigned char* u8(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

// The key the program must derive: BLAKE2b-256 of the seed table followed by the label.
inline std::string expectedKey() {
    const unsigned char material[] = {VOSTREL_SEAL_SEEDS_BYTES, VOSTREL_SEAL_LABEL_BYTES};
    static_assert(sizeof material == 48);
    EXPECT_GE(sodium_init(), 0);
    std::string key(32, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(key.data()), key.size(), material,
                       sizeof material, nullptr, 0);
    return key;
}

// "VSTL", version 1, a fixed nonce, the tag and the ciphertext of `text`.
inline std::string sealByHand(const std::string& text) {
    const std::string key = expectedKey();
    std::string nonce(24, '\0');
    for (size_t i = 0; i < nonce.size(); ++i) nonce[i] = static_cast<char>(0x40 + i);
    std::string cipher(text.size(), '\0');
    std::string tag(16, '\0');
    crypto_aead_xchacha20poly1305_ietf_encrypt_detached(
        reinterpret_cast<unsigned char*>(cipher.data()),
        reinterpret_cast<unsigned char*>(tag.data()), nullptr, u8(text), text.size(), nullptr, 0,
        nullptr, u8(nonce), u8(key));
    return std::string("VSTL\x01", 5) + nonce + tag + cipher;
}

}  // namespace store_test
