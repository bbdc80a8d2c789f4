#pragma once

#include <mutex>
#include <string>

namespace paths {

// The directories found so far, each looked up and created on its first use; the store's
// writer threads look the data directory up too.
struct State {
    std::once_flag dataFound;
    std::once_flag cacheFound;
    std::once_flag assetFound;
    std::once_flag ownPhotosFound;
    std::string data;
    std::string cache;
    std::string asset;
    std::string ownPhotos;
};

}  // namespace paths
