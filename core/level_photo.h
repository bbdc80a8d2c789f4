#pragma once

#include <string>

#include "core/catalog.h"

// A level's photo played as a photo puzzle: its games and records are kept under an id of its
// own, so they never count for the level, and the level's never for it.
namespace core {

// "picture-" and the level's id.
std::string levelPhotoId(const Level& level);
// The level whose photo the id names, or null.
const Level* levelByPhotoId(const std::string& id);

}  // namespace core
