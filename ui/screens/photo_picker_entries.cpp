/*
 * Builds the photo picker's entries from listings and level cards already read. galleryPicks joins
 * the imported photos with one folder's contents, templatePicks makes an entry for each level
 * card, and folderNoteKey looks through the finished entries to choose the note for a folder. The
 * path helpers compare text only, with a slash as separator, so they count on paths that have no
 * trailing slash and no dot-dot parts.
 */
#include "ui/screens/photo_picker_entries.h"

#include <algorithm>
#include <cctype>

#include "platform/outside_text.h"
#include "ui/widgets.h"

namespace ui {

namespace {

std::string lowered(std::string s) {
    // std::tolower is undefined for negative values, which the bytes of a non-ASCII name can be
    // where char is signed; hence the cast.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string extensionOf(const std::string& name) {
    const size_t dot = name.rfind('.');
    // A dot in first place starts a hidden file's name, not an extension: ".png" has none, while
    // "a.b.PNG" gives "png".
    return dot == std::string::npos || dot == 0 ? std::string() : lowered(name.substr(dot + 1));
}

// Whether the file is, unchanged, the one an imported photo was made from.
bool isImportedOriginal(const std::vector<ImportedPick>& imported, const PickEntry& file) {
    // Path, size and time must all agree, so a file edited since its import is listed again as a
    // photo of its own.
    return std::any_of(imported.begin(), imported.end(), [&](const ImportedPick& p) {
        return p.source.path == file.path && p.source.size == file.size &&
               p.source.mtime == file.mtime;
    });
}

}  // namespace

bool isPhotoFileName(const std::string& name) {
    const std::string ext = extensionOf(name);
    return ext == "jpg" || ext == "jpeg" || ext == "png";
}

std::string photoTitle(const std::string& fileName) {
    const size_t dot = fileName.rfind('.');
    return dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
}

bool isWithin(const std::string& root, const std::string& folder) {
    if (folder == root) return true;
    // The slash at the end keeps a sibling out: "/pics2" begins with "/pics" but not with
    // "/pics/". The root "/" already ends in one, and a second would match no ordinary path.
    const std::string prefix = root == "/" ? root : root + "/";
    return folder.size() > prefix.size() && folder.compare(0, prefix.size(), prefix) == 0;
}

std::string childFolder(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// Never leads above root: with root "/pics", "/pics/a/b" gives "/pics/a" and "/pics" gives itself.
// A folder outside root leads back to root.
std::string folderUp(const std::string& root, const std::string& folder) {
    if (folder == root || !isWithin(root, folder)) return root;
    const size_t slash = folder.rfind('/');
    // For "/a" the slash is at 0 and the cut would leave an empty string, so the parent is written
    // out as "/".
    const std::string parent = slash == 0 ? std::string("/") : folder.substr(0, slash);
    return isWithin(root, parent) ? parent : root;
}

std::vector<PickEntry> galleryPicks(const std::vector<ImportedPick>& imported,
                                    const std::string& root, const std::string& folder,
                                    const std::vector<FolderItem>& listing) {
    std::vector<PickEntry> picks;
    // Imported photos come first, whichever folder is shown.
    for (const ImportedPick& p : imported) {
        PickEntry e;
        e.kind = PickKind::Imported;
        e.id = p.id;
        e.name = platform::shownName(p.name);
        e.path = p.imagePath;
        picks.push_back(e);
    }
    // At the root, or in a folder outside it, there is no way up to offer.
    if (folder != root && isWithin(root, folder)) {
        PickEntry up;
        up.kind = PickKind::Up;
        up.path = folderUp(root, folder);
        picks.push_back(up);
    }
    std::vector<PickEntry> folders;
    std::vector<PickEntry> photos;
    for (const FolderItem& item : listing) {
        if (item.name.empty() || item.name[0] == '.') continue;
        PickEntry e;
        // The path is built from the raw name, as it must still match the file on disk; only
        // e.name goes through shownName. Path, time and size are set before isImportedOriginal
        // compares them.
        e.path = childFolder(folder, item.name);
        e.mtime = item.mtime;
        e.size = item.size;
        if (item.folder) {
            e.kind = PickKind::Folder;
            e.name = platform::shownName(item.name);
            folders.push_back(e);
        } else if (isPhotoFileName(item.name) && !isImportedOriginal(imported, e)) {
            e.kind = PickKind::Photo;
            e.name = platform::shownName(photoTitle(item.name));
            photos.push_back(e);
        }
    }
    // Compares bytes, so capitals sort before small letters: "Zoo" comes before "abc".
    std::sort(folders.begin(), folders.end(),
              [](const PickEntry& a, const PickEntry& b) { return a.path < b.path; });
    std::sort(photos.begin(), photos.end(), [](const PickEntry& a, const PickEntry& b) {
        // Newest first; the path settles equal times, so the order does not depend on the
        // listing's.
        return a.mtime != b.mtime ? a.mtime > b.mtime : a.path < b.path;
    });
    picks.insert(picks.end(), folders.begin(), folders.end());
    picks.insert(picks.end(), photos.begin(), photos.end());
    return picks;
}

// The checks run from the least known to the most: before the listing is in, neither access nor
// entries are considered. Imported photos and the way up do not count as contents, so a folder
// showing only those is still called empty. An empty key means no note.
std::string folderNoteKey(bool listed, FolderAccess access, const std::vector<PickEntry>& picks) {
    if (!listed) return "photoPick.reading";
    if (access == FolderAccess::Unreadable) return "photoPick.folderUnreadable";
    if (access == FolderAccess::Closed) return "photoPick.folderClosed";
    for (const PickEntry& e : picks) {
        if (e.kind == PickKind::Folder || e.kind == PickKind::Photo) return {};
    }
    return "photoPick.emptyFolder";
}

std::vector<PickEntry> templatePicks(const std::vector<LevelCard>& cards) {
    std::vector<PickEntry> picks;
    picks.reserve(cards.size());
    for (const LevelCard& card : cards) {
        PickEntry e;
        e.kind = PickKind::Template;
        // The entry refers to the level through card.level, which is dereferenced below and must
        // not be null.
        e.level = card.level;
        e.id = card.level->id;
        e.locked = card.locked;
        e.name = levelLabel(card.level->number);
        // Unsolved levels show their blurred variant, as on the level select.
        e.path = card.solved.empty() ? core::levelBlurPath(*card.level)
                                     : core::levelImagePath(*card.level);
        picks.push_back(e);
    }
    return picks;
}

}  // namespace ui
