#include "store/own_photos.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "store/own_photo_rules.h"
#include "store/settings.h"
#include "store/state.h"

namespace store {

const std::vector<OwnPhoto>& ownPhotos() {
    return st().ownPhotos;
}

const OwnPhoto* ownPhotoById(const std::string& id) {
    for (const OwnPhoto& p : st().ownPhotos) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

void addOwnPhoto(const OwnPhoto& photo) {
    std::vector<OwnPhoto>& photos = st().ownPhotos;
    OwnPhoto added = photo;
    const auto known = std::find_if(photos.begin(), photos.end(),
                                    [&](const OwnPhoto& p) { return p.id == photo.id; });
    if (known != photos.end()) {
        added = std::move(*known);
        photos.erase(known);
    } else {
        added.name = keepableName(photo.name, photo.id);
        const std::string fault = ownPhotoFault(added);
        if (!fault.empty()) {
            std::fprintf(stderr, "[storage] eigenes Foto nicht aufgenommen: %s\n", fault.c_str());
            return;
        }
    }
    added.importedAt = nowMs();
    photos.insert(photos.begin(), std::move(added));
    if (photos.size() > kMaxOwnPhotos) photos.resize(kMaxOwnPhotos);
    writeSaves();
}

void removeOwnPhoto(const std::string& id) {
    std::vector<OwnPhoto>& photos = st().ownPhotos;
    const auto end =
        std::remove_if(photos.begin(), photos.end(), [&](const OwnPhoto& p) { return p.id == id; });
    if (end == photos.end()) return;
    photos.erase(end, photos.end());
    writeSaves();
}

}  // namespace store
