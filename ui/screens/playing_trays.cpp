// The two scrolling trays of unplaced pieces along the window's edges, with their cells,
// thumbnails, wheel, glide, scroll bars and fold tabs.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/draw.h"
#include "ui/gpu.h"
#include "ui/icons.h"
#include "ui/imagery.h"
#include "ui/screens/playing_screen_impl.h"
#include "ui/widgets.h"

namespace ui::playing {

namespace {

// The values go to drawTriangleIcon as plain ints, so their numbers must keep matching the
// directions it draws.
enum Direction { Up = 0, Right = 1, Down = 2, Left = 3 };

// The way tray t moves when its tab is pressed.
int tabDirection(int t, bool portrait, bool collapsed) {
    // An open tray folds toward its own edge and a folded one comes back the other way: the first
    // tray points up while open and down while folded, the second the reverse.
    if (portrait) return (t == 0) != collapsed ? Up : Down;
    return (t == 0) != collapsed ? Left : Right;
}

void drawFoldTab(Ctx& ctx, const Rect& tab, int direction) {
    const bool hovered = ctx.hover(tab);
    fillRoundedRect(ctx.cr, tab, 6, kPanel, hovered ? 1 : 0.92);
    strokeRoundedRect(ctx.cr, tab, 6, 1, kBorder, 0.9);
    drawTriangleIcon(ctx.cr, tab.x + tab.w / 2, tab.y + tab.h / 2, 11, direction,
                     hovered ? kAccent : kMutedText, 1);
}

}  // namespace

void PlayingScreen::layTrays(const Ctx& ctx, const store::Settings& s) {
    const double headerH = headerHeight(s);
    const bool portrait = core::isPortrait(ctx.width, ctx.height);
    const bool scrollTray = s.boardLayout == store::BoardLayout::ScrollTray;
    for (int t = 0; t < 2; ++t) {
        Tray& tray = this->tray[t];
        tray.bar = Rect{};
        tray.slots.clear();
        // The empty rect marks the tray as not shown for the drawing and paging code. Its scroll
        // stays, so an unfolded tray reopens where it was, as far as its pieces still reach.
        if (!scrollTray || tray.collapsed) {
            tray.rect = Rect{};
            continue;
        }
        const Rect r = trayRectFor(t, ctx.width, ctx.height, headerH);
        tray.rect = r;
        std::vector<core::Piece*> mine = game.trayPieces(t);
        // The carried piece has left its slot.
        mine.erase(std::remove(mine.begin(), mine.end(), dragging ? held : nullptr), mine.end());
        const double T = portrait ? r.h : r.w;
        const double L = portrait ? r.w : r.h;
        // With T = 112 one slot fits across. For 20 pieces and L = 688 that makes 20 columns, of
        // which floor(688 / 104) = 6 show whole, so maxScroll is 14 * 104 = 1456. Counting whole
        // slots only lets the last one scroll fully into view.
        const int across = std::max(1, static_cast<int>(std::floor(T / kTraySlot)));
        const int columns = (static_cast<int>(mine.size()) + across - 1) / across;
        const int visible = std::max(1, static_cast<int>(std::floor(L / kTraySlot)));
        tray.maxScroll = std::max(0.0, kTraySlot * (columns - visible));
        tray.scroll = std::clamp(tray.scroll, 0.0, tray.maxScroll);
        const double scroll = tray.scroll;
        const double startAlong = portrait ? r.x : r.y;
        const double startAcross = portrait ? r.y : r.x;
        // Centres the slots across the tray; the last needs no 8-unit gap after it. One slot in
        // 112 leaves (112 - 96) / 2 = 8 on each side.
        const double inset = std::max((T - (across * kTraySlot - 8)) / 2, 0.0);
        // Only the slots in view are laid out, however many pieces wait.
        const size_t first = static_cast<size_t>(std::max(0.0, std::floor(scroll / kTraySlot))) *
                             static_cast<size_t>(across);
        for (size_t k = first; k < mine.size(); ++k) {
            const double along =
                static_cast<double>(k / across) * kTraySlot + startAlong + 4 - scroll;
            // Positions along the tray never decrease with k, so no later slot can be in view
            // either.
            if (along >= startAlong + L) break;
            const double acrossPos =
                static_cast<double>(k % across) * kTraySlot + inset + startAcross;
            const double cx = portrait ? along : acrossPos;
            const double cy = portrait ? acrossPos : along;
            // The first column may have only its gap left in view: at scroll 102 its box ends 2
            // units before the tray. Boxes cut by the edge are kept, which is why stepTrayPage
            // looks for the first whole one.
            if (cx + kThumbBox <= r.x || cy + kThumbBox <= r.y) continue;
            tray.slots.push_back({mine[k], Rect{cx, cy, kThumbBox, kThumbBox}});
        }
        if (tray.maxScroll > 0) {
            // The bar's share of its track is the tray's share of all columns, but at least 30
            // long. With L = 688 and 20 columns it is about 225 long and travels 455, so one unit
            // of bar movement scrolls about 3.2. The floor of 1 on travel keeps both divisions off
            // zero.
            const double b = std::max(30.0, L * (L - 8) / std::max(columns * kTraySlot, L));
            const double travel = std::max(L - 8 - b, 1.0);
            const double p = scroll / tray.maxScroll * travel;
            tray.barTravel = tray.maxScroll / travel;
            tray.bar = portrait ? Rect{r.x + 4 + p, t == 0 ? r.y + 4 : r.y + r.h - 8, b, 4}
                                : Rect{t == 0 ? r.x + 4 : r.x + r.w - 8, r.y + 4 + p, 4, b};
        }
    }
}

std::vector<TrayPaint> PlayingScreen::trayPaints(Ctx& ctx, const store::Settings& s) {
    std::vector<TrayPaint> paints;
    if (s.boardLayout != store::BoardLayout::ScrollTray) return paints;
    for (int t = 0; t < 2; ++t) {
        Tray& tray = this->tray[t];
        // While the pointer scrolls the tray or its bar, the glide waits, or both would move the
        // scroll in the same frame.
        const bool scrolling = trayPress == t && trayGesture != TrayGesture::OnPiece &&
                               trayGesture != TrayGesture::None && ctx.input.mouseDown;
        if (!scrolling) tray.glide(ctx.dt, tray.maxScroll);
        if (tray.velocity.gliding()) ctx.keepsMoving();
    }
    // Laid out after the glide, so the slots painted below match this frame's scroll; the glide
    // itself used the maxScroll of the layout before.
    layTrays(ctx, s);
    const unsigned bg = s.trayBgColor.orElse(kInk);
    const unsigned border = s.trayBorderColor.orElse(kBorder);
    const bool square = s.rotationMode != store::RotationMode::Off;
    const PieceCut cut = cutOf(game.puzzle, game.frame.unit);
    cairo_surface_t* image = tableImage(cut);
    paints.reserve(2);
    for (int t = 0; t < 2; ++t) {
        const Tray& tray = this->tray[t];
        if (tray.rect.w <= 0) continue;
        TrayPaint& paint = paints.emplace_back();
        // With one tray folded the list holds a single entry, so its position does not tell which
        // tray it is.
        paint.index = t;
        paint.rect = tray.rect;
        paint.background = bg;
        paint.border = border;
        for (const TraySlot& slot : tray.slots) {
            const core::Piece& piece = *slot.piece;
            double w = 0, h = 0;
            SDL_Texture* tex = pieceThumbTexture(game.levelId, cut, piece, image,
                                                 static_cast<int>(kThumbBox), square, &w, &h);
            // Without a texture the slot stays empty on screen, but it remains in tray.slots and
            // can still be hit.
            if (tex == nullptr) continue;
            const Rect thumb{slot.box.x + (kThumbBox - w) / 2, slot.box.y + (kThumbBox - h) / 2, w,
                             h};
            // A turned blit is placed by its centre, an upright one by its corner. An 80 by 60
            // thumbnail in a slot at (8, 100) goes to (16, 118) upright and to (56, 148) turned.
            if (piece.rotation != 0) {
                paint.thumbs.push_back({tex, thumb.x + w / 2, thumb.y + h / 2, w, h,
                                        static_cast<double>(piece.rotation)});
            } else {
                paint.thumbs.push_back({tex, thumb.x, thumb.y, w, h, 0});
            }
        }
    }
    return paints;
}

void PlayingScreen::drawTrayControls(Ctx& ctx, const store::Settings& s) {
    const double headerH = headerHeight(s);
    const bool portrait = core::isPortrait(ctx.width, ctx.height);
    for (const Tray& t : tray) {
        if (t.bar.w > 0) fillRoundedRect(ctx.cr, t.bar, 2, kMutedText, 0.5);
    }
    for (int t = 0; t < 2; ++t) {
        // Drawn for folded trays too, since the tab is what remains of them on screen.
        drawFoldTab(ctx, foldTabRect(t, ctx.width, ctx.height, headerH, tray[t].collapsed),
                    tabDirection(t, portrait, tray[t].collapsed));
    }
}

}  // namespace ui::playing
