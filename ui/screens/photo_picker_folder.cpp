/*
 * Reads one folder into plain items, telling a folder that cannot be opened from one whose names
 * can be read but not examined. Listing and single-file stamps share one time conversion, so their
 * values can be compared exactly.
 */
#include "ui/screens/photo_picker_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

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

FolderContents listFolder(const std::string& folder) {
    FolderContents contents;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        contents.access = FolderAccess::Unreadable;
        return contents;
    }
    std::vector<FolderItem>& items = contents.items;
    const int fd = ::dirfd(dir);
    bool barred = false;
    bool seen = false;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        // Flags of 0 follow links, so a link to a folder is listed as a folder.
        if (::fstatat(fd, e->d_name, &st, 0) != 0) {
            // A dangling link fails with ENOENT, which must not make the folder look closed.
            barred = barred || errno == EACCES;
            continue;
        }
        // Set before the kind is checked: a folder holding just a socket stays Listed, with no
        // items.
        seen = true;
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
    if (barred && !seen) contents.access = FolderAccess::Closed;
    return contents;
}

// The job holds its own copies of folder and lister, since it may outlive this object.
FolderListing::FolderListing(const std::string& folder, Lister lister)
    : work_([folder, lister = std::move(lister)] { return lister(folder); }) {}

}  // namespace ui
