// The playing screen's table input: fold tabs, zoom and pan, keys, turning pieces, the tray
// gestures and dragging pieces on the table.
#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "audio/audio.h"
#include "ui/screens/playing_pinch.h"
#include "ui/screens/playing_screen_impl.h"

namespace ui::playing {

namespace {

constexpr double kWheelZoomStep = 1.15;
constexpr double kKeyZoomStep = 0.25;
constexpr double kDoubleClickZoom = 2;
constexpr double kTableDragThreshold = 4;

}  // namespace

void PlayingScreen::endTrayGesture() {
    trayCandidate = nullptr;
    trayPress = -1;
    trayGesture = 0;
}

void PlayingScreen::liftFromTray(core::Piece& piece, double mx, double my) {
    const double bw = game.puzzle.boxW();
    const double bh = game.puzzle.boxH();
    game.puzzle.lift(piece);
    piece.inTray = false;
    piece.x = view.toPuzzleX(mx) - bw / 2;
    piece.y = view.toPuzzleY(my) - bh / 2;
    game.puzzle.bringToFront(piece);
    held = &piece;
    dragging = true;
    grabX = bw / 2;
    grabY = bh / 2;
    audio::play(audio::Sfx::Pickup);
    game.dirty = true;
}

void PlayingScreen::handlePan(Ctx& ctx, bool shielded) {
    const Input& in = ctx.input;
    const double dt = ctx.dt;
    bool follow = false;
    if (in.mousePressed && !shielded && !in.middleDown && !spaceDown &&
        game.pieceAt(view.toPuzzleX(in.mouseX), view.toPuzzleY(in.mouseY)) == nullptr) {
        panning = in.mouseDown;
    } else if (in.mouseDown) {
        follow = panning || in.middleDown || spaceDown;
    } else if (in.middleDown) {
        follow = true;
    } else {
        panning = false;
    }
    if (follow) {
        view.drag(in.dx, in.dy, dt);
    } else {
        view.glide(dt);
        if (view.gliding()) ctx.keepsMoving();
    }
    if (in.mousePressed) view.stopGlide();
}

bool PlayingScreen::handleKeys(Ctx& ctx, store::Settings& s) {
    spaceDown = false;
    for (int key : ctx.input.keys) {
        switch (key) {
            case SDLK_SPACE:
                spaceDown = true;
                break;
            case SDLK_ESCAPE:
                return leave(ctx, s);
            case SDLK_z:
                if (ctx.input.ctrl && game.puzzle.undo()) {
                    audio::play(audio::Sfx::Click);
                    game.dirty = true;
                }
                break;
            case SDLK_PLUS:
            case SDLK_EQUALS:
                view.zoomStep(kKeyZoomStep, ctx.width, ctx.height, boardRect());
                break;
            case SDLK_MINUS:
                view.zoomStep(-kKeyZoomStep, ctx.width, ctx.height, boardRect());
                break;
            case SDLK_0:
                view.reset();
                break;
            case SDLK_p:
                game.togglePause();
                break;
            default:
                break;
        }
    }
    return false;
}

bool PlayingScreen::dropHeld(store::Settings& s, bool overTray) {
    if (overTray && s.boardLayout == store::BoardLayout::ScrollTray) {
        game.puzzle.returnToTray(*held);
        return false;
    }
    return game.puzzle.drop(*held, s.boardLayout);
}

void PlayingScreen::handleTrayGesture(Ctx& ctx, store::Settings& s) {
    const Input& in = ctx.input;
    const double mx = in.mouseX, my = in.mouseY;
    // A release lost in the same frame as its press still ends the gesture.
    if (!in.mouseDown) {
        if (trayGesture == 0 && trayCandidate != nullptr) {
            core::Piece& piece = *trayCandidate;
            liftFromTray(piece, mx, my);
            if (dropHeld(s, pointerOverTray(mx, my))) audio::play(audio::Sfx::Snap);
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

void PlayingScreen::handleTableDrag(Ctx& ctx, store::Settings& s, bool shielded) {
    const Input& in = ctx.input;
    const double px = view.toPuzzleX(in.mouseX);
    const double py = view.toPuzzleY(in.mouseY);
    if (in.mousePressed && !shielded && !in.middleDown && !spaceDown && !panning) {
        if (core::Piece* piece = game.pieceAt(px, py)) {
            held = piece;
            dragging = false;
            grabX = px - piece->x;
            grabY = py - piece->y;
        }
    }
    if (held != nullptr && in.mouseDown && !dragging && std::abs(in.dx) + std::abs(in.dy) > 0 &&
        std::hypot(held->x + grabX - px, held->y + grabY - py) > kTableDragThreshold / view.zoom) {
        dragging = true;
        audio::play(audio::Sfx::Pickup);
        game.puzzle.lift(*held);
        held->placed = false;
        game.puzzle.bringToFront(*held);
    }
    if (dragging && held != nullptr) {
        held->x = px - grabX;
        held->y = py - grabY;
        held->inTray = false;
    }
    if (in.mouseReleased && held != nullptr) {
        if (dragging) {
            const bool snapped = dropHeld(s, pointerOverTray(in.mouseX, in.mouseY));
            audio::play(snapped ? audio::Sfx::Snap : audio::Sfx::Drop);
            game.dirty = true;
        }
        held = nullptr;
        dragging = false;
    }
}

void PlayingScreen::holdPreview(Ctx& ctx) {
    Input& in = ctx.input;
    if (!in.mouseDown) previewHeld = false;
    if (in.mousePressed && aidButtons[kPictureAid].contains(in.mouseX, in.mouseY)) {
        previewHeld = in.mouseDown;
        in.mousePressed = false;
    }
}

bool PlayingScreen::previewShown(const Ctx& ctx) const {
    return !game.paused && (previewHeld || ctx.input.tabHeld);
}

void PlayingScreen::resumeOnInput(Ctx& ctx) {
    Input& in = ctx.input;
    if (game.paused) {
        if (in.mousePressed || in.rightPressed || !in.keys.empty()) {
            game.paused = false;
            swallowRelease = in.mousePressed && !in.mouseReleased;
        }
        in.mousePressed = in.rightPressed = in.mouseReleased = in.doubleClick = false;
        in.keys.clear();
        return;
    }
    if (in.mouseReleased) {
        in.mouseReleased = in.doubleClick = false;
        swallowRelease = false;
    } else if (!in.mouseDown) {
        swallowRelease = false;
    }
}

bool PlayingScreen::handleInput(Ctx& ctx, store::Settings& s) {
    Input& in = ctx.input;
    const double mx = in.mouseX, my = in.mouseY;
    const double headerH = headerHeight(s);
    holdPreview(ctx);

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

    // Both trays and the header shield the table beneath them, so a press there never reaches
    // a hidden piece.
    const bool overTray = pointerOverTray(mx, my);
    const bool shielded = overTray || my < headerH;
    if (in.padInUse && !shielded &&
        game.pieceAt(view.toPuzzleX(mx), view.toPuzzleY(my)) != nullptr) {
        ctx.pointerOnTarget = true;
    }
    const bool zoomAllowed = s.boardZoomMode != store::BoardZoomMode::Off;
    if (!overTray && zoomAllowed) {
        if (in.wheel != 0) {
            const double zoom = view.zoom;
            view.zoomAbout(mx, my,
                           std::clamp(in.wheel > 0 ? zoom * kWheelZoomStep : zoom / kWheelZoomStep,
                                      kMinZoom, kMaxZoom));
        }
        if (in.doubleClick && my > headerH &&
            game.pieceAt(view.toPuzzleX(mx), view.toPuzzleY(my)) == nullptr) {
            if (view.zoomed()) {
                view.reset();
            } else {
                view.zoomFromWhole(mx, my, kDoubleClickZoom);
            }
            held = nullptr;
            dragging = false;
        }
    }
    if (zoomAllowed) followPinch(in, view);

    if (view.zoomed() && zoomAllowed) {
        handlePan(ctx, shielded);
    } else {
        panning = false;
        view.stopGlide();
    }
    view.limitPan(boardRect(), ctx.width, ctx.height);

    if (handleKeys(ctx, s)) return true;

    if (in.rightPressed && !shielded && s.rotationMode != store::RotationMode::Off) {
        core::Piece* piece = game.pieceAt(view.toPuzzleX(mx), view.toPuzzleY(my));
        if (piece != nullptr && !piece->placed) {
            game.puzzle.rotate(*piece, s.rotationMode);
            audio::play(audio::Sfx::Click);
            game.dirty = true;
        }
    }

    if (trayPress >= 0) handleTrayGesture(ctx, s);
    handleTableDrag(ctx, s, shielded);
    return false;
}

}  // namespace ui::playing
