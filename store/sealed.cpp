/*
 * Turns a text into a sealed byte string and back with libsodium's detached XChaCha20-Poly1305
 * calls. The result is a 45-byte header (magic, version, nonce, tag) followed by ciphertext as
 * long as the text. Both directions first need sodiumReady(), derive the same key afresh and wipe
 * it right after the cipher call. Opening checks size, magic and version before the cipher checks
 * the tag.
 */
#include "store/sealed.h"

#include <sodium.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "store/sodium_ready.h"

namespace platform {
namespace {

constexpr unsigned char kMagic[4] = {'V', 'S', 'T', 'L'};
constexpr unsigned char kVersion = 1;
constexpr size_t kNonceSize = 24;
constexpr size_t kTagSize = 16;
// Offsets follow from the sizes: magic 0 to 3, version 4, nonce 5 to 28, tag 29 to 44, ciphertext
// from 45.
constexpr size_t kNonceAt = 5;
constexpr size_t kTagAt = kNonceAt + kNonceSize;
constexpr size_t kHeaderSize = kTagAt + kTagSize;
constexpr size_t kKeySize = 32;

static_assert(kNonceSize == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
static_assert(kTagSize == crypto_aead_xchacha20poly1305_ietf_ABYTES);
static_assert(kKeySize == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
static_assert(kHeaderSize == kSealedOverhead);

// Both constants come from the build (VOSTREL_SEAL_SEEDS, VOSTREL_SEAL_LABEL); every build that
// must read the same files needs the same values.
void deriveKey(unsigned char* key) {
    static constexpr unsigned char kSeeds[32] = {VOSTREL_SEAL_SEEDS_BYTES};
    static constexpr unsigned char kLabel[16] = {VOSTREL_SEAL_LABEL_BYTES};
    unsigned char input[sizeof kSeeds + sizeof kLabel];
    std::memcpy(input, kSeeds, sizeof kSeeds);
    std::memcpy(input + sizeof kSeeds, kLabel, sizeof kLabel);
    // An unkeyed hash of the 48 joined bytes gives the 32-byte key; a different order of the two
    // parts would give a different key, and existing files would no longer open.
    crypto_generichash(key, kKeySize, input, sizeof input, nullptr, 0);
    sodium_memzero(input, sizeof input);
}

void makeNonce(unsigned char* nonce) {
    std::random_device rd;
    for (size_t word = 0; word < kNonceSize / 4; ++word) {
        const uint32_t v = rd();
        for (size_t i = 0; i < 4; ++i)
            nonce[word * 4 + i] = static_cast<unsigned char>(v >> (8 * i));
    }
    // The clock guards against a random device that repeats itself.
    const uint64_t t =
        static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  std::chrono::steady_clock::now().time_since_epoch())
                                  .count());
    // XOR mixes the clock into the first 8 bytes without discarding the random bits already there.
    for (size_t i = 0; i < 8; ++i) nonce[i] ^= static_cast<unsigned char>(t >> (8 * i));
}

const unsigned char* bytesOf(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

}  // namespace

std::string saveEncrypt(const std::string& plain) {
    if (!sodiumReady()) return {};
    unsigned char key[kKeySize];
    deriveKey(key);
    unsigned char nonce[kNonceSize];
    makeNonce(nonce);
    unsigned char tag[kTagSize];
    // libsodium wants a real buffer even for an empty text.
    std::vector<unsigned char> cipher(plain.size() + 1);
    crypto_aead_xchacha20poly1305_ietf_encrypt_detached(
        cipher.data(), tag, nullptr, bytesOf(plain), plain.size(), nullptr, 0, nullptr, nonce, key);
    sodium_memzero(key, sizeof key);

    std::string out;
    out.reserve(kHeaderSize + plain.size());
    out.append(reinterpret_cast<const char*>(kMagic), sizeof kMagic);
    out.push_back(static_cast<char>(kVersion));
    out.append(reinterpret_cast<const char*>(nonce), sizeof nonce);
    out.append(reinterpret_cast<const char*>(tag), sizeof tag);
    // Only plain.size() bytes are taken, which leaves out the spare byte of the buffer: a text of
    // 100 bytes seals to 145.
    out.append(reinterpret_cast<const char*>(cipher.data()), plain.size());
    return out;
}

int saveDecrypt(const std::string& sealed, std::string* plain) {
    if (plain) plain->clear();
    if (sealed.empty()) return 1;
    // Without libsodium nothing can be told apart, so no file may be judged damaged.
    if (!sodiumReady()) return 3;
    // This has to come before the subtraction below, where a shorter input would wrap the unsigned
    // size. Exactly 45 bytes is a sealed empty text.
    if (sealed.size() < kHeaderSize) return 2;
    if (std::memcmp(sealed.data(), kMagic, sizeof kMagic) != 0 ||
        static_cast<unsigned char>(sealed[4]) != kVersion)
        return 2;

    const size_t n = sealed.size() - kHeaderSize;
    const unsigned char* bytes = bytesOf(sealed);
    unsigned char key[kKeySize];
    deriveKey(key);
    // Decryption goes to a buffer of its own, so *plain stays empty unless the tag matches.
    std::vector<unsigned char> scratch(n + 1);
    const int rc = crypto_aead_xchacha20poly1305_ietf_decrypt_detached(
        scratch.data(), nullptr, bytes + kHeaderSize, n, bytes + kTagAt, nullptr, 0,
        bytes + kNonceAt, key);
    sodium_memzero(key, sizeof key);
    if (rc != 0) return 2;
    if (plain) plain->assign(reinterpret_cast<const char*>(scratch.data()), n);
    sodium_memzero(scratch.data(), scratch.size());
    return 0;
}

// The version byte is not compared, so bytes of another version pass here while saveDecrypt()
// answers 2.
bool looksSealed(const std::string& bytes) {
    return bytes.size() >= kHeaderSize && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0;
}

}  // namespace platform
