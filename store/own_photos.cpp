/*
 * Keeps the list of imported photos in the shared store state, newest first. Adding a photo looks
 * for its id, then either moves the known entry or checks the new one and makes room for it. Both
 * ways meet at the stamp and the insertion at the front. The list is changed before writeSaves is
 * called, because that call copies the list as it stands.
 */
#include "store/own_photos.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <utility>

#include "store/own_photo_rules.h"
#include "store/records.h"
#include "store/settings.h"
#include "store/state.h"

namespace store {

const std::vector<OwnPhoto>& ownPhotos() {
    return st().ownPhotos;
}

// The pointer is into the list itself, so adding or removing a photo can leave it dangling or on
// another entry.
const OwnPhoto* ownPhotoById(const std::string& id) {
    for (const OwnPhoto& p : st().ownPhotos) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

namespace {

// Whether a game in progress is of the picture with this id.
bool inPlay(const std::string& id) {
    const State& s = st();
    if (s.current.valid && s.current.imageId == id) return true;
    return std::any_of(s.others.begin(), s.others.end(),
                       [&](const SavedPuzzle& g) { return g.valid && g.imageId == id; });
}

}  // namespace

PhotoAdded addOwnPhoto(const OwnPhoto& photo) {
    std::vector<OwnPhoto>& photos = st().ownPhotos;
    OwnPhoto added = photo;
    const auto known = std::find_if(photos.begin(), photos.end(),
                                    [&](const OwnPhoto& p) { return p.id == photo.id; });
    if (known != photos.end()) {
        // The known entry keeps its name and size, and those passed in are ignored. Its source
        // changes only when the new one has a path. It is moved out before the erase, which ends
        // the iterator.
        added = std::move(*known);
        if (!photo.source.path.empty()) added.source = photo.source;
        photos.erase(known);
    } else {
        added.name = keepableName(photo.name, photo.id);
        // The name has just been repaired, so a fault found here lies in the id or the size.
        const std::string fault = ownPhotoFault(added);
        if (!fault.empty()) {
            std::fprintf(stderr, "[storage] eigenes Foto nicht aufgenommen: %s\n", fault.c_str());
            return PhotoAdded::Refused;
        }
        // Dropping a photo with a game would take the game's picture and its Continue.
        while (photos.size() >= kMaxOwnPhotos) {
            const size_t drop = photoToMakeRoom(photos, inPlay);
            // An index equal to the size means no photo can go; it must not reach the erase.
            if (drop == photos.size()) {
                std::fprintf(stderr,
                             "[storage] eigenes Foto nicht aufgenommen: alle %zu Fotos haben ein "
                             "angefangenes Spiel\n",
                             photos.size());
                return PhotoAdded::Full;
            }
            photos.erase(photos.begin() + static_cast<std::ptrdiff_t>(drop));
        }
    }
    added.importedAt = nowMs();
    photos.insert(photos.begin(), std::move(added));
    writeSaves();
    return PhotoAdded::Added;
}

void removeOwnPhoto(const std::string& id) {
    std::vector<OwnPhoto>& photos = st().ownPhotos;
    const auto end =
        std::remove_if(photos.begin(), photos.end(), [&](const OwnPhoto& p) { return p.id == id; });
    // An unknown id changes nothing, so nothing is written.
    if (end == photos.end()) return;
    photos.erase(end, photos.end());
    writeSaves();
}

}  // namespace store
