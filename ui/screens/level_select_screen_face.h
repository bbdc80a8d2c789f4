// Everything a level card shows above its thumbnail: panel, outline, badge, lock and the
// difficulty chips. Drawn live for the card under the pointer or while the grid moves, and
// otherwise taken from a cached texture, since painting it every frame costs more than the
// upload of the whole frame at large window sizes.
#pragma once

#include "ui/screens/level_select_screen_cards.h"
#include "ui/types.h"

namespace ui {

// Draws the face of the card in c (thumbnail th units high) with the frame's cairo context;
// returns the index of the difficulty whose chip was activated, or -1.
int drawCardFace(Ctx& ctx, const LevelCard& card, const Rect& c, double th);

// Registers the chips of a card in c that is not drawn, out of view or taken from the cache, for
// the keyboard's focus; returns the index of the difficulty whose chip a key acted on, or -1.
int focusCardChips(const Rect& c, double th);

// The thumbnail of the card in c, straight through the GPU layer.
void blitCardThumb(const LevelCard& card, const Rect& c, double th);

// Thumbnail and face together over the window's background colour, painted once per look and
// position within a device pixel and copied opaque through the GPU layer, so nothing drawn on
// the GPU may lie beneath the card. Takes no input: the card must not be under the pointer.
void blitCard(const LevelCard& card, const Rect& c, double th, unsigned background);

}  // namespace ui
