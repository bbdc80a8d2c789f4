#include "store/file_notices.h"

#include <mutex>
#include <set>
#include <utility>

namespace store {
namespace {

struct Notices {
    std::mutex mutex;
    std::set<std::pair<FileTrouble, std::string>> seen;
    std::vector<FileNotice> pending;
};

Notices& notices() {
    static Notices n;
    return n;
}

}  // namespace

bool noteFileTrouble(FileTrouble trouble, const std::string& path, const std::string& keptAt) {
    Notices& n = notices();
    std::lock_guard<std::mutex> lock(n.mutex);
    if (!n.seen.emplace(trouble, path).second) return false;
    n.pending.push_back(FileNotice{trouble, path, keptAt});
    return true;
}

std::vector<FileNotice> takeFileNotices() {
    Notices& n = notices();
    std::lock_guard<std::mutex> lock(n.mutex);
    return std::exchange(n.pending, {});
}

void resetFileNotices() {
    Notices& n = notices();
    std::lock_guard<std::mutex> lock(n.mutex);
    n.seen.clear();
    n.pending.clear();
}

}  // namespace store
