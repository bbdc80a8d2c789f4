/*
 * Lays equal boxes out in page grids: the constructor fixes columns, rows and page count, and the
 * other methods derive heights and slot positions from those.
 */
#include "ui/atlas_layout.h"

#include <algorithm>

namespace ui {

AtlasLayout::AtlasLayout(int count, int across, int boxW, int boxH, int side, int down)
    : count_(std::max(count, 0)), boxW_(std::max(boxW, 1)), boxH_(std::max(boxH, 1)) {
    const int g = kGutter;
    // n boxes need g + n * (boxW_ + g): a side of 100 holds (100 - 2) / 32 = 3 boxes 30 wide.
    across_ = std::max((side - g) / (boxW_ + g), 1);
    down_ = std::clamp((side - g) / (boxH_ + g), 1, std::max(down, 1));
    // Fewer slots than a row holds make a narrower page.
    across_ = std::min({across_, std::max(across, 1), std::max(count_, 1)});
    // Rounds up, and needs across_ and down_ final; no slots give no pages.
    pages_ = (count_ + perPage() - 1) / perPage();
    pageW_ = g + across_ * (boxW_ + g);
}

int AtlasLayout::pageH(int page) const {
    if (page < 0 || page >= pages_) return 0;
    const int slots = std::min(perPage(), count_ - page * perPage());
    const int rows = (slots + across_ - 1) / across_;
    return kGutter + rows * (boxH_ + kGutter);
}

AtlasSlot AtlasLayout::slot(int index) const {
    const int g = kGutter;
    const int inPage = index % perPage();
    const int col = inPage % across_;
    const int row = inPage / across_;
    return {index / perPage(),
            SDL_Rect{g + col * (boxW_ + g), g + row * (boxH_ + g), boxW_, boxH_}};
}

}  // namespace ui
