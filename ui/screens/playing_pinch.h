// Two fingers on the table: it moves with their midpoint and zooms with their spread.
#pragma once

#include "ui/screens/playing_board_view.h"
#include "ui/types.h"

namespace ui::playing {

// Follows this frame's pinch and two-finger pan, within the view's zoom limits; a glide left
// from an earlier fling stops, since the fingers hold the table.
void followPinch(const Input& in, BoardView& view);

}  // namespace ui::playing
