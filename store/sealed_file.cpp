/*
 * Joins file access and the sealed container: reading maps the results of both layers to one
 * status, and writing refuses a text that would be too large to read back.
 */
#include "store/sealed_file.h"

#include "platform/fs.h"
#include "store/sealed.h"

namespace store {

SealedRead readSealed(const std::string& path) {
    SealedRead read;
    std::string bytes;
    switch (platform::fs::readRegularFile(path, kMaxSealedBytes, &bytes)) {
        case platform::fs::ReadResult::Missing:
            // The status is still the default Nothing, the same answer an empty file gets below.
            return read;
        case platform::fs::ReadResult::Unreadable:
            read.status = Sealed::Unreadable;
            return read;
        case platform::fs::ReadResult::Read:
            break;
    }
    switch (platform::saveDecrypt(bytes, &read.text)) {
        case 0:
            read.status = Sealed::Opened;
            break;
        case 1:
            break;
        case 3:
            read.status = Sealed::NoCrypto;
            break;
        default:
            read.status = Sealed::Damaged;
    }
    return read;
}

bool fitsSealed(size_t bytes) {
    // The limit is 4194304 bytes sealed, so the longest text is 4194259 bytes.
    return bytes <= kMaxSealedBytes - platform::kSealedOverhead;
}

bool writeSealed(const std::string& path, const std::string& text) {
    if (!fitsSealed(text.size())) return false;
    const std::string sealed = platform::saveEncrypt(text);
    // An empty result means sealing failed, and the file is then left untouched.
    return !sealed.empty() && platform::fs::writeDurably(path, path + ".neu", sealed);
}

}  // namespace store
