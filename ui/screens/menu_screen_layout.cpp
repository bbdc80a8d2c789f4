#include "ui/screens/menu_screen_layout.h"

#include <algorithm>

#include "ui/pictures.h"
#include "ui/widgets.h"

namespace ui {

namespace {

// Level select, new puzzle, own photo, gallery, settings, about and quit; a saved game adds
// continue.
constexpr int kMenuButtons = 7;
constexpr double kButtonGap = 12;
// The most the tagline reaches below its centre, which the menu puts 0.85 title sizes below
// the title's.
constexpr double kTaglineBelow = 0.85;
constexpr double kTaglineHalf = 10;
// From the tagline to the first button when room is short, and from the last button to the
// footer.
constexpr double kTightGap = 16;
constexpr double kFooterGap = 20;
// Half the title's line box and the bob of a fifth of its size, with room for the tilt.
constexpr double kTitleAboveCentre = 0.8;
// The tallest file notice, two lines of its text with its padding, which ends above the title.
constexpr double kNoticeRoomSmall = 56;
constexpr double kNoticeRoomLarge = 70;

MenuLayout withTitleTop(MenuLayout m) {
    m.titleTop = m.titleY - kTitleAboveCentre * m.titleSize;
    return m;
}

}  // namespace

MenuLayout menuLayout(const Ctx& ctx, bool canContinue) {
    return menuColumn(ctx, kMenuButtons + (canContinue ? 1 : 0));
}

MenuLayout menuColumn(const Ctx& ctx, int buttons) {
    const bool large = isLargeLayout(ctx);
    const double w = ctx.width;
    const double h = ctx.height;
    MenuLayout m;
    m.titleSize = std::min((w - 48) / 12.24, large ? 56.0 : 36.0);
    m.titleY = std::min(large ? 150.0 : 90.0, h * 0.2) + m.titleSize / 2;
    m.noticeTop = large ? 16 : 6;
    m.buttonH = large ? 52 : 44;
    m.buttonW = std::min(w * 0.5, 320.0);
    m.buttonX = (w - m.buttonW) * 0.5;
    m.step = m.buttonH + kButtonGap;

    const int n = std::max(buttons, 1);
    const double column = n * m.buttonH + (n - 1) * kButtonGap;
    const double bottom = footerTop(h) - kFooterGap;
    // From the title's centre line to the first button with the least room under the tagline.
    const double head = m.titleSize * kTaglineBelow + kTaglineHalf + kTightGap;
    const double roomyTop = m.titleY + m.titleSize + 40;
    if (roomyTop + column <= bottom) {
        // Centred a little low, but well clear of the title.
        m.firstTop = std::min(bottom - column, std::max((h - column) * 0.5 + 30, roomyTop));
        return withTitleTop(m);
    }
    if (m.titleY + head + column <= bottom) {
        m.firstTop = bottom - column;
        return withTitleTop(m);
    }
    // The title moves up, as far as its letters stay below the room of a file notice; then
    // the buttons and their gaps shrink alike to what is left.
    const double noticeRoom = large ? kNoticeRoomLarge : kNoticeRoomSmall;
    const double highestTitle = m.noticeTop + noticeRoom + kTitleAboveCentre * m.titleSize;
    m.titleY = std::max(highestTitle, bottom - column - head);
    m.firstTop = m.titleY + head;
    const double scale = std::max(0.0, (bottom - m.firstTop) / column);
    if (scale < 1) {
        m.buttonH *= scale;
        m.step *= scale;
    }
    return withTitleTop(m);
}

bool canContinue(const store::SavedPuzzle& saved) {
    return saved.valid && pictureById(saved.imageId, nullptr);
}

const core::Level& newPuzzleLevel(const std::vector<store::SolveEntry>& solves) {
    const std::vector<core::Level>& all = core::levels();
    for (const core::Level& level : all) {
        const bool solved = std::any_of(solves.begin(), solves.end(),
                                        [&](const auto& s) { return s.imageId == level.id; });
        if (!solved) return level;
    }
    return all.front();
}

}  // namespace ui
