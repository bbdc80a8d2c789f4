#include "store/sealed_file.h"

#include <cstdio>

#include "platform/fs.h"
#include "store/sealed.h"

namespace store {
namespace {

// A full saves.dat is tens of kilobytes; anything far beyond is not one of the store's files.
constexpr size_t kMaxSealedBytes = 4 << 20;

}  // namespace

std::string readSealed(const std::string& path) {
    std::string bytes;
    if (platform::fs::readRegularFile(path, kMaxSealedBytes, &bytes) !=
        platform::fs::ReadResult::Read)
        return {};
    if (bytes.empty()) return {};

    std::string text;
    const int rc = platform::saveDecrypt(bytes, &text);
    if (rc == 0) return text;
    if (rc == 2) {
        // Keep the damaged file for inspection, but out of the way of the next write.
        std::rename(path.c_str(), (path + ".manipuliert").c_str());
        std::fprintf(stderr, "[storage] %s war nicht lesbar — beiseitegelegt\n", path.c_str());
    }
    return {};
}

bool writeSealed(const std::string& path, const std::string& text) {
    const std::string sealed = platform::saveEncrypt(text);
    return !sealed.empty() && platform::fs::writeDurably(path, path + ".neu", sealed);
}

}  // namespace store
