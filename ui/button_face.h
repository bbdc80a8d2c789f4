// The face of a menu button, painted once per look into a cached texture on the GPU layer: at
// 200 % a menu's column of buttons is most of what its cairo layer would otherwise repaint,
// scan and upload in every frame.
#pragma once

#include <string>

#include "ui/types.h"

namespace ui {

// The button's panel, outline, hover outline and label; drawn into the frame's cairo layer
// instead where there is no GPU layer.
void drawMenuButtonFace(Ctx& ctx, const Rect& rect, const std::string& label, bool primary,
                        bool hovered, bool pressed);

}  // namespace ui
