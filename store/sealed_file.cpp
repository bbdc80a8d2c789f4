#include "store/sealed_file.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/fs.h"
#include "store/file_notices.h"
#include "store/sealed.h"

namespace store {

std::string readSealed(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    if (bytes.empty()) return {};

    std::string text;
    const int rc = platform::saveDecrypt(bytes, &text);
    if (rc == 0) return text;
    if (rc == 2) {
        // Keep the damaged file for inspection, but out of the way of the next write.
        std::rename(path.c_str(), (path + ".manipuliert").c_str());
        std::fprintf(stderr, "[storage] %s war nicht lesbar — beiseitegelegt\n", path.c_str());
        noteFileTrouble(FileTrouble::SetAside, path, path + ".manipuliert");
    }
    return {};
}

void writeSealed(const std::string& path, const js::Value& value) {
    const std::string sealed = platform::saveEncrypt(value.dump());
    if (sealed.empty()) return;
    platform::fs::writeDurably(path, path + ".neu", sealed);
}

}  // namespace store
