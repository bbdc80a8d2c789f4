// The listing of a folder for the photo picker, made off the frame since a folder of
// thousands of photos takes a while to list and stat.
#pragma once

#include <cstdint>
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

}  // namespace ui
