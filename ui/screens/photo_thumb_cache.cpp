#include "ui/screens/photo_thumb_cache.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace ui {

namespace {

namespace stdfs = std::filesystem;

struct CachedFile {
    stdfs::path path;
    int64_t bytes = 0;
    stdfs::file_time_type used;
};

}  // namespace

int trimThumbCache(const std::string& dir, int64_t maxBytes) {
    std::error_code ec;
    std::vector<CachedFile> files;
    int64_t total = 0;
    for (stdfs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc) || fileEc) continue;
        CachedFile f{it->path(), static_cast<int64_t>(it->file_size(fileEc)), {}};
        if (fileEc) continue;
        f.used = it->last_write_time(fileEc);
        if (fileEc) continue;
        total += f.bytes;
        files.push_back(std::move(f));
    }
    if (total <= maxBytes) return 0;
    std::sort(files.begin(), files.end(),
              [](const CachedFile& a, const CachedFile& b) { return a.used < b.used; });
    const int64_t target = maxBytes / 4 * 3;
    int removed = 0;
    for (const CachedFile& f : files) {
        if (total <= target) break;
        std::error_code removeEc;
        if (stdfs::remove(f.path, removeEc)) ++removed;
        total -= f.bytes;
    }
    return removed;
}

}  // namespace ui
