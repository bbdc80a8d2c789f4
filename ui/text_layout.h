// The pango side of the text path, for code that lays out text itself or looks into the
// glyphs and positions of what drawText shows.
#pragma once

#include <pango/pangocairo.h>

#include <string>

#include "ui/text.h"

namespace ui {

// Lays the layout's text out as written in language: its regional glyph forms and, for a
// right-to-left language, its reading direction for text without letters of its own.
void tagLayout(PangoLayout* layout, const std::string& language);

// The layout drawText shows for text and style, fitted as it would be; it stays valid until
// the next call of the text functions.
PangoLayout* textLayout(cairo_t* cr, const std::string& text, const TextStyle& style);

}  // namespace ui
