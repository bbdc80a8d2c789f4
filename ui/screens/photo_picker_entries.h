// What the photo picker lists and where it may go, kept apart from the drawing and the file
// system so that order and bounds can be checked without a window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/own_photos.h"
#include "ui/screens/level_select_screen_cards.h"

namespace ui {

// One entry of a folder as listed from the file system.
struct FolderItem {
    std::string name;
    bool folder = false;
    int64_t mtime = 0;  // nanoseconds since the epoch
    int64_t size = 0;
};

// Whether a folder's entries could be looked at: a folder that may not be read has none to
// list, and one that may not be entered lists names whose files cannot be opened.
enum class FolderAccess { Listed, Unreadable, Closed };

// A photo imported before, with the stored copy its thumbnail comes from.
struct ImportedPick {
    std::string id;
    std::string name;
    std::string imagePath;
    // The file it was imported from, which the folder's cards leave out while unchanged.
    store::PhotoSource source;
};

enum class PickKind { Imported, Up, Folder, Photo, Template };

struct PickEntry {
    PickKind kind = PickKind::Photo;
    std::string name;  // shown under the card, cleaned by platform::shownName
    // The photo file, the folder entered, an imported photo's copy or a template's photo.
    std::string path;
    std::string id;  // an imported photo's or a template's puzzle id
    int64_t mtime = 0;
    int64_t size = 0;
    const core::Level* level = nullptr;  // a template's level
    bool locked = false;                 // a template not yet unlocked
};

// A JPEG or PNG by its name's extension, in any case.
bool isPhotoFileName(const std::string& name);

// The name shown for a photo file: its name without the extension.
std::string photoTitle(const std::string& fileName);

// The gallery tab: the imported photos in their order, the way up when folder lies inside
// root, the subfolders by name, then the JPEG and PNG files newest first (by name where as
// new). Hidden entries (a leading dot) are left out, and so is a photo's original while it is
// as it was imported: the photo is listed once, as its kept copy.
std::vector<PickEntry> galleryPicks(const std::vector<ImportedPick>& imported,
                                    const std::string& root, const std::string& folder,
                                    const std::vector<FolderItem>& listing);

// The catalogue key of the line under the gallery tab's cards: the folder being read, one
// that cannot be read or entered, or one without photos or folders; empty when the cards say
// it all.
std::string folderNoteKey(bool listed, FolderAccess access, const std::vector<PickEntry>& picks);

// The templates tab: a card per level in catalogue order, locked and (until solved) blurred
// as on the level select.
std::vector<PickEntry> templatePicks(const std::vector<LevelCard>& cards);

// folder/name.
std::string childFolder(const std::string& folder, const std::string& name);

// The folder above folder, never above root; root itself when folder is root or not inside
// it.
std::string folderUp(const std::string& root, const std::string& folder);

// folder is root or lies below it.
bool isWithin(const std::string& root, const std::string& folder);

}  // namespace ui
