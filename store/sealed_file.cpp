#include "store/sealed_file.h"

#include "platform/fs.h"
#include "store/sealed.h"

namespace store {
namespace {

// A full saves.dat is tens of kilobytes; anything far beyond is not one of the store's files.
constexpr size_t kMaxSealedBytes = 4 << 20;

}  // namespace

SealedRead readSealed(const std::string& path) {
    SealedRead read;
    std::string bytes;
    switch (platform::fs::readRegularFile(path, kMaxSealedBytes, &bytes)) {
        case platform::fs::ReadResult::Missing:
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

bool writeSealed(const std::string& path, const std::string& text) {
    const std::string sealed = platform::saveEncrypt(text);
    return !sealed.empty() && platform::fs::writeDurably(path, path + ".neu", sealed);
}

}  // namespace store
