// How the photo picker's cards look: thumbnail or placeholder, folder and way-up icons, the
// lock of a template not yet unlocked, the name line and an imported photo's remove control.
// Everything but the hovered card's outline and the remove control goes through cached GPU
// textures, so a grid of many cards costs the frame little cairo work.
#pragma once

#include <SDL2/SDL.h>
#include <cairo.h>

#include <string>

#include "ui/screens/photo_picker_entries.h"
#include "ui/text.h"
#include "ui/types.h"

namespace ui {

// The GPU cache's key of a thumbnail of side device pixels.
std::string pickThumbKey(const std::string& path, int side);

// Puts a finished thumbnail into the GPU cache under its key.
void uploadPickThumb(const std::string& key, cairo_surface_t* thumb);

// Draws the card in c. thumb: the thumbnail when there is one; failed: the photo could not
// be read.
void drawPickCard(Ctx& ctx, const PickEntry& entry, const Rect& c, SDL_Texture* thumb, bool failed);

// Where an imported photo's remove control sits on its card: in the thumbnail's corner at
// the line's end.
Rect pickRemoveRect(const Rect& card, bool rtl);
void drawPickRemove(Ctx& ctx, const Rect& r);

}  // namespace ui
