#pragma once

#include <cairo.h>

#include <string>

namespace ui {

// The one decoded photograph; all pieces of a puzzle are cut from it.
struct BoardCache {
    BoardCache() = default;
    BoardCache(const BoardCache&) = delete;
    BoardCache& operator=(const BoardCache&) = delete;
    ~BoardCache();

    std::string levelId;
    int maxW = 0;
    int maxH = 0;
    cairo_surface_t* image = nullptr;
};

}  // namespace ui
