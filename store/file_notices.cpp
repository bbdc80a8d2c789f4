/*
 * Queues file troubles for the player and drops repeats; the mutex in the installed FileNotices
 * record guards both of its collections.
 */
#include "store/file_notices.h"

#include "platform/record.h"

namespace store {
namespace {

FileNotices& notices() {
    return platform::record<FileNotices>();
}

}  // namespace

bool noteFileTrouble(FileTrouble trouble, const std::string& path, const std::string& keptAt) {
    FileNotices& n = notices();
    std::lock_guard<std::mutex> lock(n.mutex);
    if (!n.seen.emplace(trouble, path).second) return false;
    n.pending.push_back(FileNotice{trouble, path, keptAt});
    return true;
}

std::vector<FileNotice> takeFileNotices() {
    FileNotices& n = notices();
    std::lock_guard<std::mutex> lock(n.mutex);
    // seen is left alone, so a trouble already taken is not queued again until resetFileNotices().
    return std::exchange(n.pending, {});
}

void resetFileNotices() {
    FileNotices& n = notices();
    std::lock_guard<std::mutex> lock(n.mutex);
    n.seen.clear();
    n.pending.clear();
}

}  // namespace store
