/*
 * Resolves a puzzle id to its image files and size, asking the level catalogue first and the
 * imported photos only when no level matches.
 */
#include "ui/pictures.h"

#include <utility>

#include "core/level_photo.h"
#include "paths/paths.h"
#include "platform/photo_import.h"
#include "store/own_photo_rules.h"
#include "store/own_photos.h"

namespace ui {

bool pictureById(const std::string& id, PictureRef* out) {
    PictureRef ref;
    ref.id = id;
    const core::Level* level = core::levelById(id);
    // A level's photo id leads to the same level and files, while ref.id keeps the id that was
    // asked for.
    if (!level) level = core::levelByPhotoId(id);
    if (level) {
        ref.level = level;
        ref.imagePath = core::levelImagePath(*level);
        ref.blurPath = core::levelBlurPath(*level);
        ref.imageW = level->imageW;
        ref.imageH = level->imageH;
    } else if (const store::OwnPhoto* photo = store::ownPhotoById(id)) {
        const std::string& dir = paths::ownPhotosDir();
        const std::string digits = store::ownPhotoDigits(id);
        ref.name = photo->name;
        ref.imagePath = platform::importedCopyPath(dir, digits, false);
        ref.blurPath = platform::importedCopyPath(dir, digits, true);
        ref.imageW = photo->width;
        ref.imageH = photo->height;
    } else {
        return false;
    }
    // Written only on success, so a failed lookup leaves the caller's record unchanged.
    if (out) *out = std::move(ref);
    return true;
}

}  // namespace ui
