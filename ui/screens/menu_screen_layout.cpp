#include "ui/screens/menu_screen_layout.h"

#include <algorithm>

#include "ui/widgets.h"

namespace ui {

MenuLayout menuLayout(const Ctx& ctx, bool canContinue) {
    const bool large = isLargeLayout(ctx);
    const double w = ctx.width;
    const double h = ctx.height;
    MenuLayout m;
    m.titleSize = std::min((w - 48) / 12.24, large ? 56.0 : 36.0);
    m.titleY = std::min(large ? 150.0 : 90.0, h * 0.2) + m.titleSize / 2;
    // Half the line box and the bob of a fifth of the size, with room for the tilt.
    m.titleTop = m.titleY - 0.8 * m.titleSize;
    m.noticeTop = large ? 16 : 12;
    m.buttonH = large ? 52 : 44;
    m.buttonW = std::min(w * 0.5, 320.0);
    m.buttonX = (w - m.buttonW) * 0.5;
    m.step = m.buttonH + 12;
    const int count = canContinue ? 6 : 5;
    const double gaps = canContinue ? 60 : 48;
    const double free = h - (count * m.buttonH + gaps);
    m.firstTop = std::min(free - 60, std::max(free * 0.5 + 30, m.titleY + m.titleSize + 40));
    return m;
}

bool canContinue(const store::SavedPuzzle& saved) {
    return saved.valid && core::levelById(saved.imageId) != nullptr;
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
