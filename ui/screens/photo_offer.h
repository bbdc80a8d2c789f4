#pragma once

#include <string>

// The difficulty dialog, shown above whatever screen is showing.
namespace ui {

// Opens the dialog for a photo file; its Start imports the file and plays it. A file that
// cannot be imported gets its message instead, and nothing else happens.
void offerPhotoFile(const std::string& path);
// Opens the dialog for a puzzle already known: a level's id or an imported photo's id.
void offerPuzzle(const std::string& levelId);

}  // namespace ui
