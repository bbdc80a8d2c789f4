// Where the pieces of a puzzle lie in the pages of its atlas: every piece's box has the same
// size, so the pages are grids of equal slots, with a gutter between them so that filtering
// at the edge of one piece never reads its neighbour.
#pragma once

#include <SDL2/SDL.h>

#include <limits>

namespace ui {

struct AtlasSlot {
    int page = 0;
    SDL_Rect rect{};
};

class AtlasLayout {
  public:
    // Transparent pixels between two slots and around the page's edge.
    static constexpr int kGutter = 2;

    AtlasLayout() = default;
    // count slots of boxW x boxH device pixels, at most across in a row and down rows in a
    // page, in pages of at most side x side; a box larger than a page gets a page of its own.
    AtlasLayout(int count, int across, int boxW, int boxH, int side,
                int down = std::numeric_limits<int>::max());

    int count() const { return count_; }
    int pages() const { return pages_; }
    int pageW() const { return pageW_; }
    int pageH(int page) const;
    // Slots on each page, the last one perhaps only partly used.
    int perPage() const { return across_ * down_; }
    // Slot index, 0 <= index < count().
    AtlasSlot slot(int index) const;

  private:
    int count_ = 0;
    int boxW_ = 0, boxH_ = 0;
    int across_ = 1, down_ = 1;
    int pages_ = 0;
    int pageW_ = 0;
};

}  // namespace ui
