#pragma once

#include <cstddef>
#include <string>

// The sealed container: "VSTL", version 1, a 24-byte nonce, a 16-byte Poly1305 tag and the
// XChaCha20 ciphertext of the plain text, under a key built into the program.
namespace platform {

// What sealing adds to a text's size.
inline constexpr size_t kSealedOverhead = 45;

// The sealed bytes of `plain`, or "" when libsodium is not ready; every call draws a fresh
// nonce.
std::string saveEncrypt(const std::string& plain);

// Clears *plain (when given), then opens `sealed`. 0 = opened (*plain holds the text),
// 1 = the input was empty, 2 = not a valid sealed file, 3 = nothing can be opened at all
// (libsodium is not ready), so the input was not judged.
int saveDecrypt(const std::string& sealed, std::string* plain);

// At least 45 bytes starting with the magic; nothing is decrypted.
bool looksSealed(const std::string& bytes);

}  // namespace platform
