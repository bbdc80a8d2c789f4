// Text laid out by the game's text path for checks of reading order and glyph forms: a
// context to lay it out on, the bundled fonts alone, and where the characters come out.
#pragma once

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <string>

#include "ui/text_layout.h"

// A context to lay text out on.
struct TextCanvas {
    TextCanvas()
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)),
          cr(cairo_create(surface)) {}
    ~TextCanvas() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    TextCanvas(const TextCanvas&) = delete;
    TextCanvas& operator=(const TextCanvas&) = delete;
    cairo_surface_t* surface;
    cairo_t* cr;
};

// Makes the bundled fonts the only ones there are, so that no system font answers for a
// character; run before pango's first use (each test runs in its own process).
inline bool onlyBundledFonts() {
    FcConfig* bare = FcConfigCreate();
    const bool current = FcConfigSetCurrent(bare);
    FcConfigDestroy(bare);
    return current && ui::registerBundledFonts();
}

// The x of the left edge of the character starting at byte index, in layout units of pixels.
inline double characterLeft(cairo_t* cr, const std::string& text, const ui::TextStyle& style,
                            size_t index) {
    PangoRectangle r{};
    pango_layout_index_to_pos(ui::textLayout(cr, text, style), static_cast<int>(index), &r);
    return std::min(r.x, r.x + r.width) / static_cast<double>(PANGO_SCALE);
}

// The glyph shown for the character starting at byte index; 0 when none is.
inline unsigned glyphAt(cairo_t* cr, const std::string& text, const ui::TextStyle& style,
                        size_t index) {
    PangoLayoutIter* it = pango_layout_get_iter(ui::textLayout(cr, text, style));
    unsigned glyph = 0;
    do {
        const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
        if (!run) continue;
        for (int g = 0; g < run->glyphs->num_glyphs; ++g) {
            if (run->item->offset + run->glyphs->log_clusters[g] == static_cast<int>(index))
                glyph = run->glyphs->glyphs[g].glyph;
        }
    } while (pango_layout_iter_next_run(it));
    pango_layout_iter_free(it);
    return glyph;
}
