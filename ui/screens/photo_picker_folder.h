// The listing of a folder for the photo picker, made off the frame since a folder of
// thousands of photos takes a while to list and stat.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/detached_work.h"
#include "ui/screens/photo_picker_entries.h"

namespace ui {

struct FolderContents {
    std::vector<FolderItem> items;
    FolderAccess access = FolderAccess::Listed;
};

// The folder's entries with their kind, time and size; links followed, those that lead
// nowhere left out. No entries and Unreadable when the folder cannot be read; Closed when it
// has entries of which not one may be looked at, as in a folder that may not be entered.
FolderContents listFolder(const std::string& folder);

// The regular file's size and modification time (nanoseconds since the epoch), as a listing
// gives them; false when it is none.
bool fileStamp(const std::string& path, int64_t* size, int64_t* mtime);

// A folder listed on a thread of its own. Going away never waits for it: a listing still
// running (a slow or hung network folder) finishes by itself, so neither entering another
// folder nor leaving the picker stalls the frame.
class FolderListing {
  public:
    using Lister = std::function<FolderContents(const std::string&)>;
    explicit FolderListing(const std::string& folder, Lister lister = listFolder);

    // The entries, once listed: true the first time they are handed over.
    bool take(FolderContents* out) { return work_.take(out); }

  private:
    platform::DetachedWork<FolderContents> work_;
};

}  // namespace ui
