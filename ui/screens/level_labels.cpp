#include "ui/screens/level_labels.h"

#include <algorithm>

#include "core/catalog.h"
#include "i18n/i18n.h"
#include "ui/draw.h"
#include "ui/text.h"
#include "ui/widgets.h"

namespace ui {

namespace {

constexpr double kBadgeMinW = 66;
constexpr double kBadgeH = 24;
constexpr double kBadgePadding = 8;

std::string numbered(const char* key, int number) {
    return i18n::tr(key, {{"n", std::to_string(number)}});
}

}  // namespace

std::string levelTitle(const std::string& levelId, int rows, int cols) {
    const core::Level* level = core::levelById(levelId);
    if (level) return levelTitle(level->number, rows, cols);
    return levelId + kDotSeparator + formatGrid(rows, cols);
}

std::string levelBadgeLabel(int number) {
    return numbered("level.badge", number);
}

void drawLevelBadge(cairo_t* cr, double x, double y, int number) {
    const std::string label = levelBadgeLabel(number);
    const TextStyle style = textStyle(13, true, kAccent);
    double textW = 0;
    double textH = 0;
    measureText(cr, label, style, &textW, &textH);
    const Rect badge{x, y, std::max(kBadgeMinW, textW + 2 * kBadgePadding), kBadgeH};
    fillRoundedRect(cr, badge, 8, 0x000000, 0.65);
    drawTextCentered(cr, badge.x + badge.w / 2, badge.y + badge.h / 2, label, style);
}

}  // namespace ui
