#include "ui/text.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <vector>

#include "i18n/i18n.h"
#include "platform/record.h"
#include "ui/draw.h"
#include "ui/text_cache.h"
#include "ui/text_layout.h"

namespace ui {
namespace {

TextCache& cache() {
    return platform::record<TextCache>();
}

PangoLayout* layoutFor(cairo_t* cr, const std::string& text, const TextStyle& style, double factor,
                       bool centred) {
    TextCache& c = cache();
    if (!c.layout || c.context != cr) {
        if (c.layout) g_object_unref(c.layout);
        c.layout = pango_cairo_create_layout(cr);
        c.context = cr;
        c.size = -1;
        c.language.clear();
    } else {
        // A context at the address of a destroyed one may carry another transformation, and
        // the same context may have been transformed since: measure and draw with the current
        // one. Pango invalidates the layout only when something actually changed.
        pango_cairo_update_layout(cr, c.layout);
    }
    const double wanted = style.size * factor;
    if (!c.font || c.family != style.family || c.size != wanted || c.bold != style.bold ||
        c.italic != style.italic) {
        if (c.font) pango_font_description_free(c.font);
        c.font = pango_font_description_new();
        pango_font_description_set_family(c.font, style.family);
        pango_font_description_set_absolute_size(c.font, wanted * PANGO_SCALE);
        pango_font_description_set_weight(c.font,
                                          style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_style(c.font,
                                         style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        c.family = style.family;
        c.size = wanted;
        c.bold = style.bold;
        c.italic = style.italic;
        pango_layout_set_font_description(c.layout, c.font);
    }
    const std::string language = style.language ? style.language : i18n::currentLanguage();
    if (c.language != language) {
        c.language = language;
        tagLayout(c.layout, c.language);
    }
    if (style.wrapWidth > 0) {
        pango_layout_set_width(c.layout, static_cast<int>(style.wrapWidth * PANGO_SCALE));
        pango_layout_set_wrap(c.layout, PANGO_WRAP_WORD_CHAR);
    } else {
        pango_layout_set_width(c.layout, -1);
    }
    // Lines of a multi-line text line up the way the whole text is anchored.
    pango_layout_set_alignment(c.layout, centred ? PANGO_ALIGN_CENTER : PANGO_ALIGN_LEFT);
    setLayoutText(c.layout, text);
    return c.layout;
}

// The layout's logical box: a wrapped layout may place its lines inside the wrap width away
// from its left edge.
PangoRectangle box(PangoLayout* layout) {
    PangoRectangle logical{};
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    return logical;
}

// Scale of the font size that fits the text: down to style.maxWidth, or to style.maxLines
// when wrapped, but not below style.minScale.
double fitFactor(cairo_t* cr, const std::string& text, const TextStyle& style, bool centred) {
    if (style.wrapWidth > 0) {
        if (style.maxLines <= 0) return 1;
        double factor = 1;
        while (factor > style.minScale && pango_layout_get_line_count(layoutFor(
                                              cr, text, style, factor, centred)) > style.maxLines)
            factor = std::max(factor - 0.05, style.minScale);
        return factor;
    }
    if (style.maxWidth <= 0) return 1;
    int full = 0;
    pango_layout_get_pixel_size(layoutFor(cr, text, style, 1, centred), &full, nullptr);
    if (full > style.maxWidth && full > 0) return std::max(style.maxWidth / full, style.minScale);
    return 1;
}

// Lays the text out at the fitting size; *logical is its box, to be drawn from its corner.
PangoLayout* fitted(cairo_t* cr, const std::string& text, const TextStyle& style, bool centred,
                    PangoRectangle* logical) {
    PangoLayout* layout = layoutFor(cr, text, style, fitFactor(cr, text, style, centred), centred);
    *logical = box(layout);
    return layout;
}

void show(cairo_t* cr, PangoLayout* layout, double x, double y, const TextStyle& style) {
    setColor(cr, style.color, style.alpha);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
}

}  // namespace

TextCache::~TextCache() {
    if (layout) g_object_unref(layout);
    if (font) pango_font_description_free(font);
}

void tagLayout(PangoLayout* layout, const std::string& language) {
    PangoContext* context = pango_layout_get_context(layout);
    pango_context_set_language(context, pango_language_from_string(language.c_str()));
    // Text without a letter of its own, such as a number, runs the way the language reads.
    pango_context_set_base_dir(context,
                               i18n::isRtl(language) ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
    pango_layout_context_changed(layout);
}

PangoLayout* textLayout(cairo_t* cr, const std::string& text, const TextStyle& style) {
    PangoRectangle logical{};
    return fitted(cr, text, style, style.align == 1, &logical);
}

void setLayoutText(PangoLayout* layout, const std::string& text) {
    const auto size = static_cast<gssize>(text.size());
    if (g_utf8_validate(text.data(), size, nullptr)) {
        pango_layout_set_text(layout, text.data(), static_cast<int>(size));
        return;
    }
    gchar* valid = g_utf8_make_valid(text.data(), size);
    pango_layout_set_text(layout, valid, -1);
    g_free(valid);
}

std::string cutToFit(cairo_t* cr, const std::string& text, const TextStyle& style, double room,
                     CutEnd end, const std::function<std::string(const std::string&)>& compose) {
    static const std::string kEllipsis = "\u2026";
    TextStyle natural = style;
    natural.maxWidth = 0;
    auto composed = [&](const std::string& t) { return compose ? compose(t) : t; };
    auto fits = [&](const std::string& t) {
        double w = 0;
        double h = 0;
        measureText(cr, t, natural, &w, &h);
        return w <= room;
    };
    if (fits(composed(text))) return composed(text);
    // Where the characters start, and the end.
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    }
    starts.push_back(text.size());
    const size_t n = starts.size() - 1;
    auto keeping = [&](size_t k) {
        return composed(end == CutEnd::Tail ? text.substr(0, starts[k]) + kEllipsis
                                            : kEllipsis + text.substr(starts[n - k]));
    };
    // The most characters kept that still fit, found by halving; none kept at worst.
    size_t lo = 0;
    size_t hi = n;
    while (lo < hi) {
        const size_t mid = (lo + hi + 1) / 2;
        if (fits(keeping(mid))) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return keeping(lo);
}

std::string ltrIsolate(const std::string& text) {
    // LEFT-TO-RIGHT ISOLATE ... POP DIRECTIONAL ISOLATE
    return "\u2066" + text + "\u2069";
}

TextStyle textStyle(double size, bool bold, unsigned color, double maxWidth, double alpha) {
    TextStyle s;
    s.size = size;
    s.bold = bold;
    s.color = color;
    s.alpha = alpha;
    s.maxWidth = maxWidth;
    return s;
}

void measureText(cairo_t* cr, const std::string& text, const TextStyle& style, double* w,
                 double* h) {
    PangoRectangle logical{};
    fitted(cr, text, style, false, &logical);
    if (w) *w = logical.width;
    if (h) *h = logical.height;
}

void drawText(cairo_t* cr, double x, double y, const std::string& text, const TextStyle& style) {
    if (text.empty()) return;
    PangoRectangle logical{};
    PangoLayout* layout = fitted(cr, text, style, style.align == 1, &logical);
    if (style.align == 1) x -= logical.width * 0.5;
    if (style.align == 2) x -= logical.width;
    show(cr, layout, x - logical.x, y - logical.y, style);
}

void drawTextCentered(cairo_t* cr, double cx, double cy, const std::string& text,
                      const TextStyle& style) {
    if (text.empty()) return;
    PangoRectangle logical{};
    PangoLayout* layout = fitted(cr, text, style, true, &logical);
    show(cr, layout, cx - logical.width * 0.5 - logical.x, cy - logical.height * 0.5 - logical.y,
         style);
}

}  // namespace ui
