// The swarm of jigsaw pieces drifting behind the main menu, drawn through the GPU layer so
// that it lies below everything drawn with cairo.
#pragma once

#include "ui/types.h"

namespace ui {

// Steps the swarm by this frame's time and draws it; a new window size starts a new swarm.
void backgroundPiecesUpdate(Ctx& ctx);
// Drops every piece, so that the next update starts a new swarm.
void backgroundPiecesReset();

}  // namespace ui
