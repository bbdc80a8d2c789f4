/*
 * Composes the titles and badges that name a picture, whether a level or an imported photo. Level
 * names come from translated text and are used whole; photo names pass through
 * platform::shownName, are isolated for their direction and, where room is limited, are cut to
 * fit. The cuts are kept in a shared cache, which cachedCut fills and the header title and the
 * name badge both use.
 */
#include "ui/screens/level_labels.h"

#include <algorithm>
#include <functional>
#include <map>

#include "core/catalog.h"
#include "i18n/i18n.h"
#include "platform/outside_text.h"
#include "platform/record.h"
#include "ui/draw.h"
#include "ui/mirror.h"
#include "ui/pictures.h"
#include "ui/text_cache.h"
#include "ui/widgets.h"

namespace ui {

namespace {

constexpr double kBadgeMinW = 66;
constexpr double kBadgeH = 24;
constexpr double kBadgePadding = 8;
constexpr double kBadgeInset = 8;
constexpr size_t kMaxCachedCuts = 256;

std::string numbered(const char* key, int number) {
    return i18n::tr(key, {{"n", std::to_string(number)}});
}

// A name keeps its own direction within a right-to-left line.
std::string isolated(const std::string& name) {
    // The first mark takes the direction from the name's own first strongly directed letter; the
    // second ends the isolation, so the text after it is not affected.
    return "\u2068" + name + "\u2069";
}

std::string photoTitle(const std::string& name, int rows, int cols) {
    return isolated(name) + kDotSeparator + formatGrid(rows, cols);
}

void drawBadge(cairo_t* cr, const Rect& card, const std::string& label) {
    const TextStyle style = textStyle(13, true, kAccent);
    double textW = 0;
    double textH = 0;
    measureText(cr, label, style, &textW, &textH);
    // Text 40 wide would need 56 with its padding and gets the minimum of 66; text 80 wide gets
    // 96. The box is laid out from the left, then mirrored within the card for right-to-left
    // languages.
    const Rect fromLeft{card.x + kBadgeInset, card.y + kBadgeInset,
                        std::max(kBadgeMinW, textW + 2 * kBadgePadding), kBadgeH};
    const Rect badge = mirrored(fromLeft, card, i18n::currentIsRtl());
    fillRoundedRect(cr, badge, 8, 0x000000, 0.65);
    drawTextCentered(cr, badge.x + badge.w / 2, badge.y + badge.h / 2, label, style);
}

// Cut texts by what they were cut for: the header and the gallery's cards ask for the same
// ones every frame, and measuring them again would cost each frame a dozen layouts.
std::string cachedCut(cairo_t* cr, const std::string& name, const std::string& context,
                      const TextStyle& style, double room,
                      const std::function<std::string(const std::string&)>& compose) {
    std::map<std::string, std::string>& cache = platform::record<TextCache>().cuts;
    // The key has to hold whatever changes the cut. compose is not part of it, so callers that
    // compose differently must pass a different context.
    const std::string key = name + '\n' + context + '\n' + i18n::currentLanguage() + '\n' +
                            std::to_string(style.size) + (style.bold ? "b" : "r") +
                            std::to_string(room);
    const auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    // A full cache is emptied as a whole, and texts still in use are cut again on demand. Results
    // are returned as copies, so clearing does not disturb earlier ones.
    if (cache.size() >= kMaxCachedCuts) cache.clear();
    return cache.emplace(key, cutToFit(cr, name, style, room, CutEnd::Tail, compose)).first->second;
}

}  // namespace

std::string levelTitle(const std::string& levelId, int rows, int cols) {
    PictureRef picture;
    if (!pictureById(levelId, &picture)) return levelId + kDotSeparator + formatGrid(rows, cols);
    if (picture.level) return levelTitle(picture.level->number, rows, cols);
    return photoTitle(platform::shownName(picture.name), rows, cols);
}

std::string fittedLevelTitle(cairo_t* cr, const std::string& levelId, int rows, int cols,
                             const TextStyle& style) {
    PictureRef picture;
    // Only a photo's title with a width limit is cut; the others go out in full.
    if (!pictureById(levelId, &picture) || picture.level || style.maxWidth <= 0) {
        return levelTitle(levelId, rows, cols);
    }
    // The style lets the text shrink to minScale, so the name is cut only to what fits at that
    // size: a width of 300 at 0.75 gives room for 400. The clamp keeps the divisor above zero.
    const double room = style.maxWidth / std::clamp(style.minScale, 0.05, 1.0);
    return cachedCut(cr, platform::shownName(picture.name), formatGrid(rows, cols), style, room,
                     [&](const std::string& name) { return photoTitle(name, rows, cols); });
}

std::string levelBadgeLabel(int number) {
    return numbered("level.badge", number);
}

void drawLevelBadge(cairo_t* cr, const Rect& card, int number) {
    drawBadge(cr, card, levelBadgeLabel(number));
}

void drawNameBadge(cairo_t* cr, const Rect& card, const std::string& name) {
    const TextStyle style = textStyle(13, true, kAccent);
    // The badge keeps its inset at both sides of the card and its padding around the text: a card
    // 200 wide leaves 168 for the name.
    const double room = card.w - 2 * kBadgeInset - 2 * kBadgePadding;
    // "badge" stands where titles put their grid text, which keeps the two kinds of cut apart in
    // the cache.
    drawBadge(cr, card, cachedCut(cr, platform::shownName(name), "badge", style, room, isolated));
}

}  // namespace ui
