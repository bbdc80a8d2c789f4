// The playing screen's table input: fold tabs, zoom and pan, keys, turning pieces, the tray
// gestures and dragging pieces on the table.
#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "audio/audio.h"
#include "ui/game.h"
#include "ui/screens/playing_screen_impl.h"

namespace ui::playing {

namespace {

constexpr double kWheelZoomStep = 1.15;
constexpr double kKeyZoomStep = 0.25;
constexpr double kDoubleClickZoom = 2;
constexpr double kTableDragThreshold = 4;

}  // namespace

void PlayingScreen::resetZoom() {
    zoom = 1;
    panX = 0;
    panY = 0;
}

void PlayingScreen::zoomStep(double delta, double w, double h) {
    const double before = zoom;
    zoom = std::clamp(zoom + delta, kMinZoom, kMaxZoom);
    if (std::abs(zoom - before) < 0.000001) return;
    panX = w / 2 - (puzzle.boardW / 2 + puzzle.boardX) * zoom;
    panY = h / 2 - (puzzle.boardH / 2 + puzzle.boardY) * zoom;
    if (!zoomed()) {
        panX = 0;
        panY = 0;
    }
}

void PlayingScreen::endTrayGesture() {
    trayCandidate = nullptr;
    trayPress = -1;
    trayGesture = 0;
}

void PlayingScreen::liftFromTray(core::Piece& piece, double mx, double my) {
    const double bw = puzzle.boxW();
    const double bh = puzzle.boxH();
    piece.inTray = false;
    piece.x = toPuzzleX(mx) - bw / 2;
    piece.y = toPuzzleY(my) - bh / 2;
    puzzle.bringToFront(piece);
    held = &piece;
    dragging = true;
    grabX = bw / 2;
    grabY = bh / 2;
    audio::play(audio::Sfx::Pickup);
    dirty = true;
}

void PlayingScreen::handlePan(Ctx& ctx, bool overTray) {
    const Input& in = ctx.input;
    const double dt = ctx.dt;
    bool follow = false;
    if (in.mousePressed && !overTray && !in.middleDown && !spaceDown &&
        puzzle.hitTest(toPuzzleX(in.mouseX), toPuzzleY(in.mouseY)) == nullptr) {
        panning = in.mouseDown;
    } else if (in.mouseDown) {
        follow = panning || in.middleDown || spaceDown;
    } else if (in.middleDown) {
        follow = true;
    } else {
        panning = false;
    }
    if (follow) {
        panX += in.dx;
        panY += in.dy;
        panVX.track(in.dx, dt);
        panVY.track(in.dy, dt);
    } else if (panVX.gliding() || panVY.gliding()) {
        panX += panVX.glide(dt);
        panY += panVY.glide(dt);
    }
    if (in.mousePressed) {
        panVX.stop();
        panVY.stop();
    }
}

void PlayingScreen::limitPan(double w, double h) {
    if (!zoomed()) {
        panX = 0;
        panY = 0;
        return;
    }
    const auto limit = [this](double pan, double start, double size, double window) {
        const double lo = kPanMargin - (start + size) * zoom;
        if (pan < lo) return lo;
        return std::min(pan, window - kPanMargin - start * zoom);
    };
    const double x = limit(panX, puzzle.boardX, puzzle.boardW, w);
    const double y = limit(panY, puzzle.boardY, puzzle.boardH, h);
    if (std::abs(x - panX) > 0.01) panVX.stop();
    if (std::abs(y - panY) > 0.01) panVY.stop();
    panX = x;
    panY = y;
}

bool PlayingScreen::handleKeys(Ctx& ctx, store::Settings& s) {
    spaceDown = false;
    for (int key : ctx.input.keys) {
        switch (key) {
            case SDLK_SPACE:
                spaceDown = true;
                break;
            case SDLK_ESCAPE:
                if (dirty && !solved()) save(ctx, s);
                Game::instance().resetTo(GameState{Menu});
                return true;
            case SDLK_z:
                if (ctx.input.ctrl && puzzle.undo()) {
                    audio::play(audio::Sfx::Click);
                    dirty = true;
                }
                break;
            case SDLK_PLUS:
            case SDLK_EQUALS:
                zoomStep(kKeyZoomStep, ctx.width, ctx.height);
                break;
            case SDLK_MINUS:
                zoomStep(-kKeyZoomStep, ctx.width, ctx.height);
                break;
            case SDLK_0:
                resetZoom();
                break;
            default:
                break;
        }
    }
    return false;
}

void PlayingScreen::handleTrayGesture(Ctx& ctx, store::Settings& s) {
    const Input& in = ctx.input;
    const double mx = in.mouseX, my = in.mouseY;
    // A release lost in the same frame as its press still ends the gesture.
    if (!in.mouseDown) {
        if (trayGesture == 0 && trayCandidate != nullptr) {
            core::Piece& piece = *trayCandidate;
            liftFromTray(piece, mx, my);
            if (puzzle.drop(piece, s.boardLayout)) audio::play(audio::Sfx::Snap);
            held = nullptr;
            dragging = false;
        }
        endTrayGesture();
        return;
    }
    const bool portrait = core::isPortrait(ctx.width, ctx.height);
    const double across = portrait ? my - pressY : mx - pressX;
    const double along = portrait ? mx - pressX : my - pressY;
    if (trayGesture == 0) {
        if (std::abs(across) > kTrayDragThreshold && std::abs(across) > std::abs(along)) {
            if (trayCandidate != nullptr) liftFromTray(*trayCandidate, mx, my);
            endTrayGesture();
            return;
        }
        if (std::abs(along) > kTrayDragThreshold) trayGesture = 1;
    }
    if (trayGesture == 1) {
        const int t = trayPress;
        const double d = portrait ? in.dx : in.dy;
        tray[t].drag(-d, ctx.dt);
    }
}

void PlayingScreen::handleTableDrag(Ctx& ctx, store::Settings& s, bool overTray) {
    const Input& in = ctx.input;
    const double px = toPuzzleX(in.mouseX);
    const double py = toPuzzleY(in.mouseY);
    if (in.mousePressed && !overTray && !in.middleDown && !spaceDown && !panning) {
        if (core::Piece* piece = puzzle.hitTest(px, py)) {
            held = piece;
            dragging = false;
            grabX = px - piece->x;
            grabY = py - piece->y;
        }
    }
    if (held != nullptr && in.mouseDown && !dragging && std::abs(in.dx) + std::abs(in.dy) > 0 &&
        std::hypot(held->x + grabX - px, held->y + grabY - py) > kTableDragThreshold / zoom) {
        dragging = true;
        audio::play(audio::Sfx::Pickup);
        held->placed = false;
        puzzle.bringToFront(*held);
    }
    if (dragging && held != nullptr) {
        held->x = px - grabX;
        held->y = py - grabY;
        held->inTray = false;
    }
    if (in.mouseReleased && held != nullptr) {
        if (dragging) {
            const bool snapped = puzzle.drop(*held, s.boardLayout);
            audio::play(snapped ? audio::Sfx::Snap : audio::Sfx::Drop);
            dirty = true;
        }
        held = nullptr;
        dragging = false;
    }
}

bool PlayingScreen::handleInput(Ctx& ctx, store::Settings& s) {
    Input& in = ctx.input;
    const double mx = in.mouseX, my = in.mouseY;
    const double headerH = headerHeight(s);

    if (s.boardLayout == store::BoardLayout::ScrollTray && in.mousePressed) {
        for (int t = 0; t < 2; ++t) {
            bool& collapsed = tray[t].collapsed;
            if (foldTabRect(t, ctx.width, ctx.height, headerH, collapsed).contains(mx, my)) {
                collapsed = !collapsed;
                audio::play(audio::Sfx::Click);
                in.mousePressed = false;
                return false;
            }
        }
    }

    // Both trays shield the table beneath them, so a press there never reaches a hidden piece.
    const bool overTray = tray[0].rect.contains(mx, my) || tray[1].rect.contains(mx, my);
    const bool zoomAllowed = s.boardZoomMode != store::BoardZoomMode::Off;
    if (!overTray && zoomAllowed) {
        if (in.wheel != 0) {
            const double z = std::clamp(
                in.wheel > 0 ? zoom * kWheelZoomStep : zoom / kWheelZoomStep, kMinZoom, kMaxZoom);
            panX = mx - (mx - panX) * z / zoom;
            panY = my - (my - panY) * z / zoom;
            zoom = z;
        }
        if (in.doubleClick && my > headerH &&
            puzzle.hitTest(toPuzzleX(mx), toPuzzleY(my)) == nullptr) {
            if (zoomed()) {
                resetZoom();
            } else {
                zoom = kDoubleClickZoom;
                panX = -mx;
                panY = -my;
            }
            held = nullptr;
            dragging = false;
        }
    }

    if (zoomed() && zoomAllowed) {
        handlePan(ctx, overTray);
    } else {
        panning = false;
        panVX.stop();
        panVY.stop();
    }
    limitPan(ctx.width, ctx.height);

    if (handleKeys(ctx, s)) return true;

    if (in.rightPressed && s.rotationMode != store::RotationMode::Off) {
        core::Piece* piece = puzzle.hitTest(toPuzzleX(mx), toPuzzleY(my));
        if (piece != nullptr && !piece->placed) {
            puzzle.rotate(*piece, s.rotationMode);
            audio::play(audio::Sfx::Click);
            dirty = true;
        }
    }

    if (trayPress >= 0) handleTrayGesture(ctx, s);
    handleTableDrag(ctx, s, overTray);
    return false;
}

}  // namespace ui::playing
