#include "ui/screens/level_labels.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "core/catalog.h"
#include "i18n/i18n.h"
#include "ui/draw.h"
#include "ui/pictures.h"
#include "ui/widgets.h"

namespace ui {

namespace {

constexpr double kBadgeMinW = 66;
constexpr double kBadgeH = 24;
constexpr double kBadgePadding = 8;
constexpr const char* kEllipsis = "\u2026";
constexpr size_t kMaxCachedCuts = 256;

std::string numbered(const char* key, int number) {
    return i18n::tr(key, {{"n", std::to_string(number)}});
}

// A name keeps its own direction within a right-to-left line.
std::string isolated(const std::string& name) {
    return "\u2068" + name + "\u2069";
}

std::string photoTitle(const std::string& name, int rows, int cols) {
    return isolated(name) + kDotSeparator + formatGrid(rows, cols);
}

// Where the characters of UTF-8 text start, and its end.
std::vector<size_t> charStarts(const std::string& text) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    }
    starts.push_back(text.size());
    return starts;
}

double naturalWidth(cairo_t* cr, const std::string& text, TextStyle style) {
    style.maxWidth = 0;
    double w = 0, h = 0;
    measureText(cr, text, style, &w, &h);
    return w;
}

// The longest start of `name`, with "…" after it when cut, whose `compose`d text is no wider
// than `room` at the style's full size.
std::string cutName(cairo_t* cr, const std::string& name, const TextStyle& style, double room,
                    const std::function<std::string(const std::string&)>& compose) {
    if (naturalWidth(cr, compose(name), style) <= room) return compose(name);
    const std::vector<size_t> starts = charStarts(name);
    // The characters kept: lo fits or is none, hi does not fit.
    size_t lo = 0, hi = starts.size() - 1;
    while (hi - lo > 1) {
        const size_t mid = (lo + hi) / 2;
        if (naturalWidth(cr, compose(name.substr(0, starts[mid]) + kEllipsis), style) <= room) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return compose(name.substr(0, starts[lo]) + kEllipsis);
}

void drawBadge(cairo_t* cr, double x, double y, const std::string& label) {
    const TextStyle style = textStyle(13, true, kAccent);
    double textW = 0;
    double textH = 0;
    measureText(cr, label, style, &textW, &textH);
    const Rect badge{x, y, std::max(kBadgeMinW, textW + 2 * kBadgePadding), kBadgeH};
    fillRoundedRect(cr, badge, 8, 0x000000, 0.65);
    drawTextCentered(cr, badge.x + badge.w / 2, badge.y + badge.h / 2, label, style);
}

// Cut texts by what they were cut for: the header and the gallery's cards ask for the same
// ones every frame, and measuring them again would cost each frame a dozen layouts.
std::string cachedCut(cairo_t* cr, const std::string& name, const std::string& context,
                      const TextStyle& style, double room,
                      const std::function<std::string(const std::string&)>& compose) {
    static std::map<std::string, std::string> cache;
    const std::string key = name + '\n' + context + '\n' + i18n::currentLanguage() + '\n' +
                            std::to_string(style.size) + (style.bold ? "b" : "r") +
                            std::to_string(room);
    const auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    if (cache.size() >= kMaxCachedCuts) cache.clear();
    return cache.emplace(key, cutName(cr, name, style, room, compose)).first->second;
}

}  // namespace

std::string levelTitle(const std::string& levelId, int rows, int cols) {
    PictureRef picture;
    if (!pictureById(levelId, &picture)) return levelId + kDotSeparator + formatGrid(rows, cols);
    if (picture.level) return levelTitle(picture.level->number, rows, cols);
    return photoTitle(picture.name, rows, cols);
}

std::string fittedLevelTitle(cairo_t* cr, const std::string& levelId, int rows, int cols,
                             const TextStyle& style) {
    PictureRef picture;
    if (!pictureById(levelId, &picture) || picture.level || style.maxWidth <= 0) {
        return levelTitle(levelId, rows, cols);
    }
    const double room = style.maxWidth / std::clamp(style.minScale, 0.05, 1.0);
    return cachedCut(cr, picture.name, formatGrid(rows, cols), style, room,
                     [&](const std::string& name) { return photoTitle(name, rows, cols); });
}

std::string levelBadgeLabel(int number) {
    return numbered("level.badge", number);
}

void drawLevelBadge(cairo_t* cr, double x, double y, int number) {
    drawBadge(cr, x, y, levelBadgeLabel(number));
}

void drawNameBadge(cairo_t* cr, double x, double y, const std::string& name, double maxW) {
    const TextStyle style = textStyle(13, true, kAccent);
    drawBadge(cr, x, y, cachedCut(cr, name, "badge", style, maxW - 2 * kBadgePadding, isolated));
}

}  // namespace ui
