// The two scrolling trays of unplaced pieces along the window's edges, with their cells,
// thumbnails, wheel, glide, scroll bars and fold tabs.
#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/audio.h"
#include "ui/draw.h"
#include "ui/gpu.h"
#include "ui/icons.h"
#include "ui/imagery.h"
#include "ui/screens/playing_screen_impl.h"
#include "ui/widgets.h"

namespace ui::playing {

namespace {

enum Direction { Up = 0, Right = 1, Down = 2, Left = 3 };

// The way tray t moves when its tab is pressed.
int tabDirection(int t, bool portrait, bool collapsed) {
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

std::vector<TrayPaint> PlayingScreen::updateTrays(Ctx& ctx, store::Settings& s, bool interactive) {
    Input& in = ctx.input;
    const double mx = in.mouseX, my = in.mouseY;
    const double headerH = headerHeight(s);
    const bool portrait = core::isPortrait(ctx.width, ctx.height);
    const unsigned bg = s.trayBgColor.orElse(kInk);
    const unsigned border = s.trayBorderColor.orElse(kBorder);
    const bool square = s.rotationMode != store::RotationMode::Off;

    std::vector<TrayPaint> paints;
    paints.reserve(2);
    for (int t = 0; t < 2; ++t) {
        Tray& tray = this->tray[t];
        tray.bar = Rect{};
        if (tray.collapsed) {
            tray.rect = Rect{};
            continue;
        }
        const Rect r = trayRectFor(t, ctx.width, ctx.height, headerH);
        tray.rect = r;
        const bool inside = r.contains(mx, my);
        if (interactive && in.mousePressed && trayCandidate == nullptr && inside) {
            pressX = mx;
            pressY = my;
            trayGesture = 1;
            trayPress = t;
            tray.velocity.stop();
        }
        TrayPaint& paint = paints.emplace_back();
        paint.index = t;
        paint.rect = r;
        paint.background = bg;
        paint.border = border;

        const std::vector<core::Piece*> mine = game.trayPieces(t);
        const double T = portrait ? r.h : r.w;
        const double L = portrait ? r.w : r.h;
        const int across = std::max(1, static_cast<int>(std::floor(T / kTraySlot)));
        const int columns = (static_cast<int>(mine.size()) + across - 1) / across;
        const int visible = std::max(1, static_cast<int>(std::floor(L / kTraySlot)));
        const double maxScroll = std::max(0.0, kTraySlot * (columns - visible));

        if (interactive && in.wheel != 0 && inside) tray.wheel(in.wheel, maxScroll);
        const bool dragScrolling = trayPress == t && trayGesture == 1 && in.mouseDown;
        if (!dragScrolling) tray.glide(ctx.dt, maxScroll);
        if (tray.velocity.gliding()) ctx.keepsMoving();
        const double scroll = tray.scroll;

        const double c = std::min(view.zoom, 2.0);
        const double scale = gpuScale();
        cairo_surface_t* image =
            boardImage(game.levelId, static_cast<int>(std::lround(c * scale * game.puzzle.boardW)),
                       static_cast<int>(std::lround(c * scale * game.puzzle.boardH)));
        const double startAlong = portrait ? r.x : r.y;
        const double startAcross = portrait ? r.y : r.x;
        const double inset = std::max((T - (across * kTraySlot - 8)) / 2, 0.0);
        for (size_t k = 0; k < mine.size(); ++k) {
            core::Piece& piece = *mine[k];
            const double along =
                static_cast<double>(k / across) * kTraySlot + startAlong + 4 - scroll;
            const double acrossPos =
                static_cast<double>(k % across) * kTraySlot + inset + startAcross;
            const double cx = portrait ? along : acrossPos;
            const double cy = portrait ? acrossPos : along;
            if (cx + kThumbBox <= r.x || cx >= r.x + r.w || cy + kThumbBox <= r.y ||
                cy >= r.y + r.h) {
                continue;
            }
            double w = 0, h = 0;
            SDL_Texture* tex = pieceThumbTexture(game.levelId, game.puzzle, piece, image,
                                                 static_cast<int>(kThumbBox), square, &w, &h);
            const Rect thumb{cx + (kThumbBox - w) / 2, cy + (kThumbBox - h) / 2, w, h};
            if (tex != nullptr) {
                if (piece.rotation != 0) {
                    paint.thumbs.push_back({tex, thumb.x + w / 2, thumb.y + h / 2, w, h,
                                            static_cast<double>(piece.rotation)});
                } else {
                    paint.thumbs.push_back({tex, thumb.x, thumb.y, w, h, 0});
                }
            }
            if (!interactive || !inside || !thumb.contains(mx, my)) continue;
            ctx.pointerOnTarget = true;
            if (in.rightPressed && s.rotationMode != store::RotationMode::Off) {
                game.puzzle.rotate(piece, s.rotationMode);
                audio::play(audio::Sfx::Click);
                game.dirty = true;
            }
            if (in.mousePressed) {
                trayCandidate = &piece;
                trayGesture = 0;
                trayPress = t;
                pressX = mx;
                pressY = my;
                tray.velocity.stop();
            }
        }

        if (maxScroll > 0) {
            const double b = std::max(30.0, L * (L - 8) / std::max(columns * kTraySlot, L));
            const double p = scroll / maxScroll * (L - 8 - b);
            tray.bar = portrait ? Rect{r.x + 4 + p, t == 0 ? r.y + 4 : r.y + r.h - 8, b, 4}
                                : Rect{t == 0 ? r.x + 4 : r.x + r.w - 8, r.y + 4 + p, 4, b};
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
        drawFoldTab(ctx, foldTabRect(t, ctx.width, ctx.height, headerH, tray[t].collapsed),
                    tabDirection(t, portrait, tray[t].collapsed));
    }
}

}  // namespace ui::playing
