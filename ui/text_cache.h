#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <map>
#include <string>

namespace ui {

// One layout kept alive between calls; its font description is rebuilt only when the
// family, effective size or weight/style change.
struct TextCache {
    TextCache() = default;
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    PangoLayout* layout = nullptr;
    cairo_t* context = nullptr;
    PangoFontDescription* font = nullptr;
    std::string family;
    double size = -1;
    bool bold = false;
    bool italic = false;
    std::string language;
    // Texts cut to fit a width, by the text, what it was cut for, its style and the width.
    std::map<std::string, std::string> cuts;
};

}  // namespace ui
