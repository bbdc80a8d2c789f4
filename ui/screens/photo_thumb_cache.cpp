#include "ui/screens/photo_thumb_cache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/fs.h"

namespace ui {

namespace {

constexpr size_t kHashDigits = 16;

struct CachedFile {
    std::string name;
    int64_t bytes = 0;
    timespec used{};
};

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
    // Opened without following a link, and every entry looked at and removed relative to it:
    // a cache folder that is a link, or that something swaps for one, leaves its target alone.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dirFd < 0) return 0;
    DIR* listing = ::fdopendir(dirFd);
    if (!listing) {
        ::close(dirFd);
        return 0;
    }
    std::vector<CachedFile> files;
    int64_t total = 0;
    while (const dirent* e = ::readdir(listing)) {
        if (!isThumbCacheName(e->d_name)) continue;
        struct stat st {};
        if (::fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) {
            continue;
        }
        files.push_back({e->d_name, static_cast<int64_t>(st.st_size), st.st_mtim});
        total += st.st_size;
    }
    int removed = 0;
    if (total > maxBytes) {
        std::sort(files.begin(), files.end(),
                  [](const CachedFile& a, const CachedFile& b) { return earlier(a.used, b.used); });
        const int64_t target = maxBytes / 4 * 3;
        for (const CachedFile& f : files) {
            if (total <= target) break;
            if (::unlinkat(dirFd, f.name.c_str(), 0) == 0) ++removed;
            total -= f.bytes;
        }
    }
    ::closedir(listing);
    return removed;
}

}  // namespace ui
