// Page Up and Page Down on the table, the shoulder buttons of a game controller: while pieces
// wait in the scrolling trays, a page of them at a time, the cursor on the page's first slot;
// otherwise the previous or next loose piece on the table in reading order.
#include <cmath>
#include <vector>

#include "i18n/i18n.h"
#include "ui/screens/playing_cursor.h"
#include "ui/screens/playing_screen_impl.h"

namespace ui::playing {

namespace {

// The loose pieces where they lie on the table, in table units.
std::vector<CursorTarget> looseOnTable(const core::Puzzle& p) {
    std::vector<CursorTarget> out;
    for (size_t i = 0; i < p.pieces.size(); ++i) {
        const core::Piece& piece = p.pieces[i];
        if (piece.placed || piece.inTray || p.setAside(piece)) continue;
        out.push_back(CursorTarget{static_cast<int>(i), {piece.x, piece.y, p.boxW(), p.boxH()}});
    }
    return out;
}

// The slots of a page: as many rows of slots as the tray shows whole.
int pageOf(const Tray& tray, bool portrait) {
    const double along = portrait ? tray.rect.w : tray.rect.h;
    return std::max(1, static_cast<int>(std::floor(along / kTraySlot)));
}

}  // namespace

bool PlayingScreen::stepTrayPage(const Ctx& ctx, const store::Settings& s, int direction) {
    auto holdsPieces = [this](int t) { return tray[t].rect.w > 0 && !tray[t].slots.empty(); };
    if (!holdsPieces(0) && !holdsPieces(1)) return false;
    int at = -1;
    for (int t = 0; t < 2 && at < 0; ++t) {
        for (const TraySlot& slot : tray[t].slots) {
            if (game.indexOf(*slot.piece) == cursor) at = t;
        }
    }
    const bool forward = direction > 0;
    const bool portrait = core::isPortrait(ctx.width, ctx.height);
    int t = at;
    if (at >= 0 && (forward ? tray[at].scroll < tray[at].maxScroll - 0.5 : tray[at].scroll > 0.5)) {
        tray[at].wheel(forward ? -pageOf(tray[at], portrait) : pageOf(tray[at], portrait),
                       tray[at].maxScroll);
    } else {
        // On from the end of one tray to the start of the other, and round again.
        if (at < 0) {
            t = forward ? 0 : 1;
        } else if (holdsPieces(1 - at)) {
            t = 1 - at;
        }
        if (!holdsPieces(t)) t = 1 - t;
        tray[t].velocity.stop();
        tray[t].scroll = forward ? 0 : tray[t].maxScroll;
    }
    layTrays(ctx, s);
    const Tray& shown = tray[t];
    for (const TraySlot& slot : shown.slots) {
        const Rect& b = slot.box;
        if (b.x >= shown.rect.x && b.y >= shown.rect.y) {
            cursor = game.indexOf(*slot.piece);
            return true;
        }
    }
    return false;
}

void PlayingScreen::stepPieces(const Ctx& ctx, const store::Settings& s, int direction) {
    const bool paged =
        s.boardLayout == store::BoardLayout::ScrollTray && stepTrayPage(ctx, s, direction);
    if (!paged) {
        const core::Puzzle& p = game.puzzle;
        const int to =
            readingStep(looseOnTable(p), cursor, direction, p.cellH(), i18n::currentIsRtl());
        if (to < 0) return;
        cursor = to;
    }
    cursorMoved = true;
    pointerFollows = true;
}

}  // namespace ui::playing
