#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The photos the player imported, kept in "saves.dat" beside the games and the records; a
// reset of progress keeps them.
namespace store {

// The file a photo was imported from, as it was then: the picker lists that file no more.
struct PhotoSource {
    std::string path;  // empty when not known
    int64_t size = 0;
    int64_t mtime = 0;  // nanoseconds since the epoch
};

// One imported photo. Its id is "photo-" and the 16 hex digits of its copy's name in
// paths::ownPhotosDir().
struct OwnPhoto {
    std::string id;
    // The original's file name without its extension, shown in place of a level's number.
    std::string name;
    // The stored copy's size, upright.
    int width = 0;
    int height = 0;
    int64_t importedAt = 0;
    PhotoSource source;
};

// The imported photos, the most recently imported first.
const std::vector<OwnPhoto>& ownPhotos();
// The imported photo with this id, or null.
const OwnPhoto* ownPhotoById(const std::string& id);

enum class PhotoAdded {
    Added,
    // The entry cannot be kept (a bad id, name or size); the console says why.
    Refused,
    // The list is at its cap and every photo on it has a game in progress, so none goes.
    Full,
};

// Adds the photo at the front, stamped with the current time; one already known by its id
// moves to the front instead, with the file it came from this time. At the cap the least recently
// imported photo without a game in progress goes; a photo with a game is never dropped.
PhotoAdded addOwnPhoto(const OwnPhoto& photo);
// Takes the photo off the list; its copy, its games and its records stay.
void removeOwnPhoto(const std::string& id);

}  // namespace store
