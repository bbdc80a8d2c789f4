#pragma once

#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Troubles with the store's files that the player should hear of, kept until a screen shows
// them. Safe to use from any thread.
namespace store {

enum class FileTrouble {
    SetAside,        // the file was damaged and moved out of the way; `keptAt` names the copy
    SetAsideFailed,  // the file was damaged but could not be moved; it is left as it was
    Unreadable,      // the file exists but cannot be read; it is not replaced in this run
    Unwritable,      // the file cannot be written (read-only directory, full disk)
    Missing,         // a saved game's file named in the list is not there; that game is lost
};

struct FileNotice {
    FileTrouble trouble;
    std::string path;
    std::string keptAt;
};

// The record of the notices; the store's writer threads note into it, so it must outlive the
// store's record.
struct FileNotices {
    std::mutex mutex;
    std::set<std::pair<FileTrouble, std::string>> seen;
    std::vector<FileNotice> pending;
};

// Records a notice. True the first time this trouble is noted for this path in the record,
// so the caller can print its console line once; a repeat is not recorded again.
bool noteFileTrouble(FileTrouble trouble, const std::string& path, const std::string& keptAt = {});

// The notices not yet taken, oldest first; taking them empties the list.
std::vector<FileNotice> takeFileNotices();

// Forgets every notice, taken or not, so the next one counts as the first again.
void resetFileNotices();

}  // namespace store
