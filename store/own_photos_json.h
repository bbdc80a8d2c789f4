#pragma once

#include <vector>

#include "js/json.h"
#include "store/own_photos.h"

// The JSON form of the imported photos under "own_photos" in "saves.dat". Older builds do not
// know the key and leave it alone when they read the file.
namespace store {

// Appends the keepable entries of "own_photos" to `photos` in file order, up to the cap; a bad
// entry or a repeated id is dropped alone with one console line.
void applyOwnPhotosJson(const js::Value& doc, std::vector<OwnPhoto>& photos);

js::Value ownPhotosToJson(const std::vector<OwnPhoto>& photos);

}  // namespace store
