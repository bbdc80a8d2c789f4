// The playing screen's table input, turned into moves: fold tabs, zoom and pan, keys, turning
// pieces, the tray gestures and dragging pieces on the table.
#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "audio/audio.h"
#include "ui/claim.h"
#include "ui/focus.h"
#include "ui/screens/playing_screen_impl.h"

namespace ui::playing {

namespace {

constexpr double kKeyZoomStep = 0.25;
constexpr double kDoubleClickZoom = 2;
constexpr double kTableDragThreshold = 4;

// Who takes a press on the playing screen beside the header's widgets.
const ClaimId kTableClaim = focusId("table");
const ClaimId kPictureAidClaim = focusId("picture aid");
const ClaimId kFoldTabClaim = focusId("fold tab");
const ClaimId kPauseVeilClaim = focusId("pause veil");

// A key went down this frame, not only a held one's repeats: the P that paused, held on,
// does not resume.
bool keyPressed(const Input& in) {
    for (size_t k = 0; k < in.keys.size(); ++k) {
        if (!in.repeatedAt(k)) return true;
    }
    return false;
}

}  // namespace

void PlayingScreen::endTrayGesture() {
    trayCandidate = nullptr;
    trayPress = -1;
    trayGesture = TrayGesture::None;
}

void PlayingScreen::liftFromTray(core::Piece& piece, double mx, double my) {
    const double bw = game.puzzle.boxW();
    const double bh = game.puzzle.boxH();
    held = &piece;
    dragging = true;
    grabX = bw / 2;
    grabY = bh / 2;
    heldX = toTableX(mx) - grabX;
    heldY = toTableY(my) - grabY;
    audio::play(audio::Sfx::Pickup);
}

void PlayingScreen::handlePan(Ctx& ctx, bool shielded) {
    const Input& in = ctx.input;
    const double dt = ctx.dt;
    bool follow = false;
    const bool pressed = tableTookPress(in);
    if (pressed && !shielded && !in.middleDown && !spaceDown &&
        game.pieceAt(toTableX(in.mouseX), toTableY(in.mouseY)) == nullptr) {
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
    if (pressed) view.stopGlide();
}

bool PlayingScreen::handleKeys(Ctx& ctx, store::Settings& s) {
    spaceDown = false;
    const Input& in = ctx.input;
    const bool zoomAllowed = s.boardZoomMode != store::BoardZoomMode::Off;
    for (size_t k = 0; k < in.keys.size(); ++k) {
        // Held down, Escape leaves once and P pauses once; Space's repeats keep the pan's.
        const bool repeated = in.repeatedAt(k);
        switch (in.keys[k]) {
            case SDLK_SPACE:
                spaceDown = true;
                break;
            case SDLK_ESCAPE:
                if (repeated) break;
                return leave(ctx, s);
            case SDLK_z:
                if (in.ctrl)
                    play(core::Move::of(in.shift ? core::MoveKind::Redo : core::MoveKind::Undo), s);
                break;
            case SDLK_y:
                if (in.ctrl) play(core::Move::of(core::MoveKind::Redo), s);
                break;
            case SDLK_PLUS:
            case SDLK_EQUALS:
            case SDLK_KP_PLUS:
                if (zoomAllowed) zoomStep(ctx, s, kKeyZoomStep);
                break;
            case SDLK_MINUS:
            case SDLK_KP_MINUS:
                if (zoomAllowed) zoomStep(ctx, s, -kKeyZoomStep);
                break;
            case SDLK_0:
            case SDLK_KP_0:
                if (zoomAllowed) zoomToFit(ctx, s);
                break;
            case SDLK_1:
            case SDLK_KP_1:
                view.reset();
                break;
            case SDLK_p:
                if (!repeated) game.togglePause();
                break;
            default:
                break;
        }
    }
    return false;
}

void PlayingScreen::dropHeld(store::Settings& s, bool overTray) {
    // A group never goes into a tray: let go over one, it stays on the table at its edge.
    if (overTray && s.boardLayout == store::BoardLayout::ScrollTray && held->group == 0) {
        // A piece carried out of a tray and back goes back to its slot, which is no move.
        if (!held->inTray) playOn(core::MoveKind::ReturnToTray, *held, s);
        return;
    }
    play(core::Move::drop(game.indexOf(*held), heldX, heldY), s);
}

void PlayingScreen::handleTrayPress(Ctx& ctx, store::Settings& s) {
    Input& in = ctx.input;
    const double mx = in.mouseX, my = in.mouseY;
    for (int t = 0; t < 2; ++t) {
        Tray& tray = this->tray[t];
        if (!tray.rect.contains(mx, my)) continue;
        if (in.wheel != 0) tray.wheel(in.wheel, tray.maxScroll);
        core::Piece* piece = tray.pieceAt(mx, my);
        if (in.padInUse && piece != nullptr) ctx.pointerOnTarget = true;
        if (in.rightPressed && piece != nullptr) playOn(core::MoveKind::Turn, *piece, s);
        if (!tableTookPress(in)) continue;
        pressX = mx;
        pressY = my;
        trayPress = t;
        tray.velocity.stop();
        trayCandidate = nullptr;
        if (tray.onBar(mx, my)) {
            trayGesture = TrayGesture::ScrollBar;
        } else if (piece != nullptr) {
            trayGesture = TrayGesture::OnPiece;
            trayCandidate = piece;
        } else {
            trayGesture = TrayGesture::Scroll;
        }
    }
}

void PlayingScreen::handleTrayGesture(Ctx& ctx) {
    const Input& in = ctx.input;
    const double mx = in.mouseX, my = in.mouseY;
    // A release lost in the same frame as its press still ends the gesture; a click on a
    // piece without a drag takes nothing.
    if (!in.mouseDown) {
        endTrayGesture();
        return;
    }
    Tray& tray = this->tray[trayPress];
    const bool portrait = core::isPortrait(ctx.width, ctx.height);
    switch (trayGesture) {
        case TrayGesture::OnPiece:
            // A drag that starts on a piece takes it, whichever way it goes.
            if (trayCandidate != nullptr &&
                std::hypot(mx - pressX, my - pressY) > kTrayDragThreshold) {
                liftFromTray(*trayCandidate, mx, my);
                endTrayGesture();
            }
            break;
        case TrayGesture::Scroll:
            tray.drag(-(portrait ? in.dx : in.dy), ctx.dt);
            break;
        case TrayGesture::ScrollBar:
            tray.scroll = std::clamp(tray.scroll + (portrait ? in.dx : in.dy) * tray.barTravel, 0.0,
                                     tray.maxScroll);
            break;
        case TrayGesture::None:
            break;
    }
}

void PlayingScreen::handleTableDrag(Ctx& ctx, store::Settings& s, bool shielded) {
    const Input& in = ctx.input;
    const double px = toTableX(in.mouseX);
    const double py = toTableY(in.mouseY);
    if (tableTookPress(in) && !shielded && !in.middleDown && !spaceDown && !panning) {
        if (core::Piece* piece = game.pieceAt(px, py)) {
            held = piece;
            dragging = false;
            heldX = piece->x;
            heldY = piece->y;
            grabX = px - piece->x;
            grabY = py - piece->y;
        }
    }
    if (held != nullptr && in.mouseDown && !dragging && std::abs(in.dx) + std::abs(in.dy) > 0 &&
        std::hypot(heldX + grabX - px, heldY + grabY - py) > kTableDragThreshold / unitOnScreen()) {
        dragging = true;
        audio::play(audio::Sfx::Pickup);
    }
    if (dragging && held != nullptr) {
        heldX = px - grabX;
        heldY = py - grabY;
    }
    if (in.mouseReleased && held != nullptr) {
        if (dragging) dropHeld(s, pointerOverTray(in.mouseX, in.mouseY));
        held = nullptr;
        dragging = false;
    }
}

void PlayingScreen::holdPreview(Ctx& ctx) {
    // Held wherever the pointer goes until the button is let go.
    claimPress(ctx, kPictureAidClaim, aidButtons[kPictureAid]);
    previewHeld = ownsPointer(kPictureAidClaim) && ctx.input.mouseDown;
}

bool PlayingScreen::previewShown(const Ctx& ctx) const {
    return !game.paused && (previewHeld || ctx.input.tabHeld);
}

void PlayingScreen::resumeOnInput(Ctx& ctx) {
    const Input& in = ctx.input;
    const bool pressed = claimPress(ctx, kPauseVeilClaim, {0, 0, ctx.width, ctx.height});
    // The P that paused, held on, does not resume.
    if (pressed || in.rightPressed || keyPressed(in)) game.paused = false;
}

bool PlayingScreen::tableTookPress(const Input& in) {
    return in.mousePressed && ownsPointer(kTableClaim);
}

bool PlayingScreen::handleInput(Ctx& ctx, store::Settings& s) {
    Input& in = ctx.input;
    const double mx = in.mouseX, my = in.mouseY;
    const double headerH = headerHeight(s);
    holdPreview(ctx);

    if (s.boardLayout == store::BoardLayout::ScrollTray) {
        for (int t = 0; t < 2; ++t) {
            bool& collapsed = tray[t].collapsed;
            if (claimPress(ctx, kFoldTabClaim,
                           foldTabRect(t, ctx.width, ctx.height, headerH, collapsed))) {
                collapsed = !collapsed;
                audio::play(audio::Sfx::Click);
                return false;
            }
        }
    }
    // Below the header, the presses nothing took before are the table's and its trays'; the
    // header's widgets, drawn after, take those in the header.
    claimPress(ctx, kTableClaim, {0, headerH, ctx.width, ctx.height - headerH});

    // Both trays and the header shield the table beneath them, so a press there never reaches
    // a hidden piece.
    const bool overTray = pointerOverTray(mx, my);
    const bool shielded = overTray || my < headerH;
    if (in.padInUse && !shielded && game.pieceAt(toTableX(mx), toTableY(my)) != nullptr) {
        ctx.pointerOnTarget = true;
    }
    const bool zoomAllowed = s.boardZoomMode != store::BoardZoomMode::Off;
    if (!overTray && zoomAllowed) {
        if (in.wheel != 0) {
            const double z = view.wheelZoom(in.wheel > 0 ? 1 : -1, fitZoom(ctx, s), kMaxZoom);
            view.zoomAbout(mx, my, z);
        }
        if (in.doubleClick && ownsPointer(kTableClaim) && my > headerH &&
            game.pieceAt(toTableX(mx), toTableY(my)) == nullptr) {
            if (view.atHome()) {
                view.zoomAbout(mx, my, kDoubleClickZoom);
            } else {
                view.reset();
            }
            held = nullptr;
            dragging = false;
        }
    }
    if (zoomAllowed) view.followFingers(in, fitZoom(ctx, s), kMaxZoom);
    // At 100 % the table lies as laid out, unmoved.
    if (std::abs(view.zoom - 1) < 1e-3) view.reset();

    if (!view.atHome() && zoomAllowed) {
        handlePan(ctx, shielded);
    } else {
        panning = false;
        view.stopGlide();
    }
    if (!view.atHome())
        view.keepInSight(tableRect(), Rect{0, 0, ctx.width, ctx.height}, kPanMargin);

    handleCursorKeys(ctx, s);
    if (handleKeys(ctx, s)) return true;
    revealCursor(ctx, s);

    if (in.rightPressed && !shielded && s.rotationMode != store::RotationMode::Off) {
        core::Piece* piece = game.pieceAt(toTableX(mx), toTableY(my));
        if (piece != nullptr && !piece->placed) playOn(core::MoveKind::Turn, *piece, s);
    }

    if (s.boardLayout == store::BoardLayout::ScrollTray && held == nullptr) {
        handleTrayPress(ctx, s);
    }
    if (trayPress >= 0) handleTrayGesture(ctx);
    if (!keyCarry) handleTableDrag(ctx, s, shielded);
    return false;
}

}  // namespace ui::playing
