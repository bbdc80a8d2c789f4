// The listing of a folder for the photo picker, made off the frame since a folder of
// thousands of photos takes a while to list and stat.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ui/screens/photo_picker_entries.h"

namespace ui {

// The folder's entries with their kind, time and size; links followed, those that lead
// nowhere left out. Empty when the folder cannot be read.
std::vector<FolderItem> listFolder(const std::string& folder);

// The regular file's size and modification time (nanoseconds since the epoch), as a listing
// gives them; false when it is none.
bool fileStamp(const std::string& path, int64_t* size, int64_t* mtime);

// A folder listed on a thread of its own. Going away never waits for it: a listing still
// running (a slow or hung network folder) finishes by itself, so neither entering another
// folder nor leaving the picker stalls the frame.
class FolderListing {
  public:
    using Lister = std::function<std::vector<FolderItem>(const std::string&)>;
    explicit FolderListing(const std::string& folder, Lister lister = listFolder);

    // The entries, once listed: true the first time they are handed over.
    bool take(std::vector<FolderItem>* out);

  private:
    struct Shared {
        std::mutex mutex;
        bool done = false;
        std::vector<FolderItem> items;
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    bool taken_ = false;
};

}  // namespace ui
