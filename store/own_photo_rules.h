#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "store/own_photos.h"

// What an imported photo's entry must be to be kept, the same on reading saves.dat and on
// adding one.
namespace store {

// The list keeps at most this many photos; past it the least recently imported one without a
// game in progress goes.
constexpr size_t kMaxOwnPhotos = 500;
constexpr size_t kMaxOwnPhotoNameBytes = 255;
constexpr int kMaxOwnPhotoSide = 16384;

// "photo-" and 16 lowercase hex digits.
bool isOwnPhotoId(const std::string& id);
// The hex digits of such an id, which name its copies in paths::ownPhotosDir().
std::string ownPhotoDigits(const std::string& id);

// The photo that goes to make room for another, in a list the most recently imported first:
// the least recently imported one without a game in progress, or photos.size() when every one
// has a game.
size_t photoToMakeRoom(const std::vector<OwnPhoto>& photos,
                       const std::function<bool(const std::string& id)>& inPlay);

// Empty when `photo` may be kept, else why not (German, for the console).
std::string ownPhotoFault(const OwnPhoto& photo);

// `raw` as a name that may be kept: bytes that are no UTF-8 become U+FFFD, a long name is cut
// at a character's start, and an empty one becomes the id's hex digits.
std::string keepableName(const std::string& raw, const std::string& id);

}  // namespace store
