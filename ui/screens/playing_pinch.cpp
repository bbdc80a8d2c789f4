/*
 * Applies a frame's two-finger pan to the view, then its zoom.
 */
#include "ui/screens/playing_pinch.h"

#include <algorithm>

namespace ui::playing {

void followPinch(const Input& in, BoardView& view) {
    // Without finger movement this returns before stopGlide, leaving a glide alone.
    if (in.zoomFactor == 1 && in.panDX == 0 && in.panDY == 0) return;
    view.stopGlide();
    view.panX += in.panDX;
    view.panY += in.panDY;
    view.zoomAbout(in.zoomX, in.zoomY, std::clamp(view.zoom * in.zoomFactor, kMinZoom, kMaxZoom));
}

}  // namespace ui::playing
