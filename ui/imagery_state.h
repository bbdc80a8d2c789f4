#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "platform/detached_work.h"

namespace ui {

// The one decoded photograph; all pieces of a puzzle are cut from it.
struct BoardCache {
    BoardCache() = default;
    BoardCache(const BoardCache&) = delete;
    BoardCache& operator=(const BoardCache&) = delete;
    ~BoardCache();

    // Whether the picture decoded for this id and box is held.
    bool holds(const std::string& id, int w, int h) const {
        return image && levelId == id && maxW == w && maxH == h;
    }
    // Holds image, decoded for this id and box, in place of the one before.
    void keep(const std::string& id, int w, int h, cairo_surface_t* decoded) {
        if (image) cairo_surface_destroy(image);
        levelId = id;
        maxW = w;
        maxH = h;
        image = decoded;
    }

    std::string levelId;
    int maxW = 0;
    int maxH = 0;
    cairo_surface_t* image = nullptr;

    // A decode under way on a worker, and the picture and box it is for.
    struct Decoded {
        std::shared_ptr<cairo_surface_t> surface;
    };
    std::unique_ptr<platform::DetachedWork<Decoded>> loading;
    std::string loadingKey;
    // The last decode on a worker that failed: it is read in the frame from then on, where
    // a failed file costs nothing until it changes.
    std::string failedKey;
};

}  // namespace ui
