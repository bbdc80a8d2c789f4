#pragma once

#include <string>

#include "core/catalog.h"

// The picture behind a puzzle id: one of the levels, a level's photo played as a photo puzzle
// or one of the player's imported photos.
namespace ui {

struct PictureRef {
    std::string id;
    // The level, also for its photo played as a photo puzzle; null for an imported photo.
    const core::Level* level = nullptr;
    // An imported photo's name; empty for a level.
    std::string name;
    std::string imagePath;
    std::string blurPath;
    int imageW = 0;
    int imageH = 0;
};

// The picture with this id; false when no level and no imported photo has it. `out` may be
// null to ask whether there is one.
bool pictureById(const std::string& id, PictureRef* out);

// Width over height; 0 for a picture of no size.
inline double pictureAspect(const PictureRef& picture) {
    return picture.imageH > 0 ? static_cast<double>(picture.imageW) / picture.imageH : 0;
}

}  // namespace ui
