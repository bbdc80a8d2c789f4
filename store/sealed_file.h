#pragma once

#include <cstddef>
#include <string>

// File-level use of the sealed container, shared by the settings and the saves store.
namespace store {

enum class Sealed {
    Nothing,     // missing or empty
    Opened,      // `text` holds what was sealed
    Damaged,     // not a sealed file of this program, or changed since
    Unreadable,  // there, but cannot be read or is no regular file of a sensible size
    NoCrypto,    // libsodium is not ready, so the file was not judged
};

struct SealedRead {
    Sealed status = Sealed::Nothing;
    std::string text;
};

// Reads and opens the sealed file at `path`; changes nothing and says nothing.
SealedRead readSealed(const std::string& path);

// The largest sealed file readSealed() takes. A game of 1000 pieces is about 100 kilobytes and
// each file holds at most one game; anything far beyond is not one of the store's files.
inline constexpr size_t kMaxSealedBytes = 4 << 20;

// Whether a text of `bytes` sealed is small enough for readSealed() to take it back.
bool fitsSealed(size_t bytes);

// Seals `text` and replaces the file through path + ".neu". The new file is flushed to stable
// storage before the rename; on any failure the old file stays. A text that does not fit is
// never written, since the next start would refuse the file. Silent; false on failure.
bool writeSealed(const std::string& path, const std::string& text);

}  // namespace store
