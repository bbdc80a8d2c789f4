#include "ui/screens/photo_picker_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <thread>

namespace ui {

namespace {

int64_t mtimeOf(const struct stat& st) {
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

}  // namespace

bool fileStamp(const std::string& path, int64_t* size, int64_t* mtime) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    *size = static_cast<int64_t>(st.st_size);
    *mtime = mtimeOf(st);
    return true;
}

std::vector<FolderItem> listFolder(const std::string& folder) {
    std::vector<FolderItem> items;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return items;
    const int fd = ::dirfd(dir);
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        if (::fstatat(fd, e->d_name, &st, 0) != 0) continue;
        const bool folderEntry = S_ISDIR(st.st_mode);
        if (!folderEntry && !S_ISREG(st.st_mode)) continue;
        FolderItem item;
        item.name = name;
        item.folder = folderEntry;
        item.mtime = mtimeOf(st);
        item.size = static_cast<int64_t>(st.st_size);
        items.push_back(item);
    }
    ::closedir(dir);
    return items;
}

FolderListing::FolderListing(const std::string& folder, Lister lister) {
    std::thread([shared = shared_, folder, lister = std::move(lister)] {
        std::vector<FolderItem> items = lister(folder);
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->items = std::move(items);
        shared->done = true;
    }).detach();
}

bool FolderListing::take(std::vector<FolderItem>* out) {
    if (taken_) return false;
    std::lock_guard<std::mutex> lock(shared_->mutex);
    if (!shared_->done) return false;
    *out = std::move(shared_->items);
    taken_ = true;
    return true;
}

}  // namespace ui
