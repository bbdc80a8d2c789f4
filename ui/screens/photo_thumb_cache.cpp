#include "ui/screens/photo_thumb_cache.h"

#include <algorithm>
#include <vector>

#include "platform/fs.h"

namespace ui {

namespace {

constexpr size_t kHashDigits = 16;

bool earlier(const timespec& a, const timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_nsec < b.tv_nsec;
}

}  // namespace

bool isThumbCacheName(const std::string& name) {
    if (name.size() != kHashDigits + 4 || name.compare(kHashDigits, 4, ".jpg") != 0) return false;
    return std::all_of(name.begin(), name.begin() + kHashDigits,
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

int removeThumbLeftovers(const std::string& dir) {
    // "<thumbnail's name>.<serial>.tmp", as the loader writes them.
    return platform::fs::removeFilesNamed(dir, [](const std::string& name) {
        const size_t dot = name.find('.', kHashDigits + 4);
        if (dot != kHashDigits + 4 || !isThumbCacheName(name.substr(0, dot))) return false;
        const size_t suffix = name.size() - 4;
        if (suffix <= dot + 1 || name.compare(suffix, 4, ".tmp") != 0) return false;
        return std::all_of(name.begin() + static_cast<long>(dot) + 1,
                           name.begin() + static_cast<long>(suffix),
                           [](char c) { return c >= '0' && c <= '9'; });
    });
}

int trimThumbCache(const std::string& dir, int64_t maxBytes) {
    // A cache folder that is a link, or links in it, lead to the player's files, not ours.
    const platform::fs::PlainFolder folder(dir);
    std::vector<platform::fs::PlainFile> files = folder.files(isThumbCacheName);
    int64_t total = 0;
    for (const platform::fs::PlainFile& f : files) total += f.bytes;
    if (total <= maxBytes) return 0;
    // A thumbnail's time is when it was last used: a read renews it.
    std::sort(files.begin(), files.end(),
              [](const platform::fs::PlainFile& a, const platform::fs::PlainFile& b) {
                  return earlier(a.modified, b.modified);
              });
    const int64_t target = maxBytes / 4 * 3;
    int removed = 0;
    for (const platform::fs::PlainFile& f : files) {
        if (total <= target) break;
        if (folder.remove(f.name)) ++removed;
        total -= f.bytes;
    }
    return removed;
}

}  // namespace ui
