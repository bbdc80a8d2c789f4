// The listing of a folder for the photo picker, made off the frame since a folder of
// thousands of photos takes a while to list and stat.
#pragma once

#include <string>
#include <vector>

#include "ui/screens/photo_picker_entries.h"

namespace ui {

// The folder's entries with their kind, time and size; links followed, those that lead
// nowhere left out. Empty when the folder cannot be read.
std::vector<FolderItem> listFolder(const std::string& folder);

}  // namespace ui
