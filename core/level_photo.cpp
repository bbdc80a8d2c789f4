/*
 * Makes the id of a level's photo puzzle by prefixing the level's own, and checks and strips that
 * prefix to go back.
 */
#include "core/level_photo.h"

namespace core {

namespace {

constexpr char kPrefix[] = "picture-";
constexpr size_t kPrefixSize = sizeof(kPrefix) - 1;

}  // namespace

std::string levelPhotoId(const Level& level) {
    return kPrefix + level.id;
}

const Level* levelByPhotoId(const std::string& id) {
    if (id.compare(0, kPrefixSize, kPrefix) != 0) return nullptr;
    return levelById(id.substr(kPrefixSize));
}

}  // namespace core
