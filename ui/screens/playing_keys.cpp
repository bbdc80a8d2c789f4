// The table by keyboard alone: a cursor the arrows move among the loose pieces and the tray
// slots (Page Up and Page Down step by piece or tray page), Space to lift the piece under it
// and to let it go, the arrows to carry it a cell at a time (with Shift a fifth of one), R to
// turn it and Escape to put it back unmoved.
#include <SDL2/SDL_keycode.h>

#include "audio/audio.h"
#include "ui/screens/playing_cursor.h"
#include "ui/screens/playing_screen_impl.h"
#include "ui/widgets.h"

namespace ui::playing {

namespace {

// A Shift step of the carried piece, in cells.
constexpr double kFineStep = 0.2;
// Window units kept between the cursor's piece and the window's edge when the view follows it.
constexpr double kRevealMargin = 24;
constexpr double kRingRadius = 8;

Rect boxAt(const PlayingScreen& screen, double x, double y) {
    const core::Puzzle& p = screen.game.puzzle;
    const double u = screen.unitOnScreen();
    return {screen.toWindowX(x), screen.toWindowY(y), p.boxW() * u, p.boxH() * u};
}

// The loose pieces on the table where they lie, then the tray slots in view.
std::vector<CursorTarget> targetsOf(const PlayingScreen& screen) {
    std::vector<CursorTarget> out;
    const core::Puzzle& p = screen.game.puzzle;
    for (size_t i = 0; i < p.pieces.size(); ++i) {
        const core::Piece& piece = p.pieces[i];
        if (piece.placed || piece.inTray || p.setAside(piece)) continue;
        out.push_back(CursorTarget{static_cast<int>(i), boxAt(screen, piece.x, piece.y)});
    }
    for (const Tray& tray : screen.tray) {
        if (tray.rect.w <= 0 || tray.rect.h <= 0) continue;
        for (const TraySlot& slot : tray.slots) {
            if (slot.piece != nullptr && slot.piece->inTray)
                out.push_back(CursorTarget{screen.game.indexOf(*slot.piece), slot.box});
        }
    }
    return out;
}

const CursorTarget* find(const std::vector<CursorTarget>& targets, int piece) {
    for (const CursorTarget& t : targets) {
        if (t.piece == piece) return &t;
    }
    return nullptr;
}

bool mouseUsed(const Input& in) {
    return in.mousePressed || in.rightPressed || in.wheel != 0 || in.dx != 0 || in.dy != 0;
}

// Pans the view by the least that brings r inside the window, margin units clear of its edges.
void reveal(Camera& view, const Rect& r, const Rect& window, double margin) {
    auto shift = [margin](double lo, double size, double from, double extent) {
        if (lo < from + margin) return from + margin - lo;
        if (lo + size > from + extent - margin) return from + extent - margin - (lo + size);
        return 0.0;
    };
    view.panX += shift(r.x, r.w, window.x, window.w);
    view.panY += shift(r.y, r.h, window.y, window.h);
}

}  // namespace

void PlayingScreen::handleCursorKeys(Ctx& ctx, store::Settings& s) {
    Input& in = ctx.input;
    if (mouseUsed(in)) cursorShown = false;
    auto putBack = [this] {
        held = nullptr;
        dragging = false;
        keyCarry = false;
    };
    // The mouse takes the table back: the piece the keys carried goes back unmoved.
    if (keyCarry && tableTookPress(in)) putBack();
    cursorMoved = false;
    pointerFollows = false;

    auto take = [&](int key, bool shift, bool repeated) {
        core::Puzzle& p = game.puzzle;
        const NavMove move = navMoveForKey(key, shift);
        if (move != NavMove::None && move != NavMove::Next && move != NavMove::Previous) {
            if (keyCarry) {
                const double step = shift ? kFineStep : 1;
                const int sx = move == NavMove::Left ? -1 : move == NavMove::Right ? 1 : 0;
                const int sy = move == NavMove::Up ? -1 : move == NavMove::Down ? 1 : 0;
                heldX += sx * step * p.cellW();
                heldY += sy * step * p.cellH();
            } else {
                const std::vector<CursorTarget> targets = targetsOf(*this);
                if (const CursorTarget* at = find(targets, cursor)) cursorAt = at->rect;
                cursor = cursorStep(targets, cursor, cursorAt, move);
                if (const CursorTarget* at = find(targets, cursor)) cursorAt = at->rect;
            }
            cursorMoved = true;
            return true;
        }
        switch (key) {
            case SDLK_SPACE: {
                // Space held with a mouse drag pans: after the mouse's use, until the keys
                // move the cursor again, and while a button is down.
                if (in.mouseDown || (held != nullptr && !keyCarry) || (!cursorShown && !keyCarry))
                    return false;
                // Held down, Space would lift and drop in turn: it acts once a press.
                if (repeated) return true;
                if (keyCarry) {
                    const Rect r = boxAt(*this, heldX, heldY);
                    dropHeld(s, pointerOverTray(r.x + r.w / 2, r.y + r.h / 2));
                    cursorAt = r;
                    putBack();
                    return true;
                }
                const std::vector<CursorTarget> targets = targetsOf(*this);
                const CursorTarget* at = find(targets, cursor);
                if (at == nullptr) {
                    cursor = cursorStep(targets, -1, cursorAt, NavMove::Next);
                    cursorMoved = true;
                    return true;
                }
                core::Piece& piece = p.pieces[static_cast<size_t>(cursor)];
                if (piece.inTray) {
                    liftFromTray(piece, at->rect.x + at->rect.w / 2, at->rect.y + at->rect.h / 2);
                } else {
                    held = &piece;
                    dragging = true;
                    heldX = piece.x;
                    heldY = piece.y;
                    audio::play(audio::Sfx::Pickup);
                }
                keyCarry = true;
                return true;
            }
            case SDLK_ESCAPE:
                if (!keyCarry || repeated) return false;
                putBack();
                return true;
            case SDLK_r: {
                if (in.ctrl || s.rotationMode == store::RotationMode::Off) return false;
                // A turn a press, as a click turns once: held down, R does not spin the piece.
                if (repeated) return true;
                core::Piece* piece = keyCarry ? held : nullptr;
                if (piece == nullptr && find(targetsOf(*this), cursor) != nullptr)
                    piece = &p.pieces[static_cast<size_t>(cursor)];
                if (piece != nullptr) playOn(core::MoveKind::Turn, *piece, s);
                return true;
            }
            case SDLK_PAGEUP:
            case SDLK_PAGEDOWN:
                // A piece in hand stays the one the player holds.
                if (held != nullptr) return false;
                stepPieces(ctx, s, key == SDLK_PAGEDOWN ? 1 : -1);
                return true;
            case SDLK_z:
            case SDLK_y:
                // Undo and redo act on the table as it lies, without the carried piece.
                if (in.ctrl && keyCarry) putBack();
                return false;
            default:
                return false;
        }
    };

    in.takeKeys([&](int key, bool shifted, bool repeated) {
        if (!take(key, shifted, repeated)) return false;
        cursorShown = true;
        return true;
    });
}

void PlayingScreen::revealCursor(const Ctx& ctx, const store::Settings& s) {
    if (view.atHome() || !cursorShown) return;
    Rect r;
    std::vector<CursorTarget> targets;
    if (keyCarry && held != nullptr) {
        r = boxAt(*this, heldX, heldY);
    } else if (!cursorMoved) {
        return;
    } else if (const CursorTarget* at = find(targets = targetsOf(*this), cursor)) {
        // A tray slot lies over the window already.
        if (game.puzzle.pieces[static_cast<size_t>(cursor)].inTray) return;
        r = at->rect;
    } else {
        return;
    }
    reveal(view, r, tableWindow(ctx, s), kRevealMargin);
}

void PlayingScreen::drawCursor(Ctx& ctx) {
    if (!cursorShown || game.paused || game.dialog != Dialog::None || game.solved()) return;
    Rect r;
    std::vector<CursorTarget> targets;
    if (keyCarry && held != nullptr) {
        r = boxAt(*this, heldX, heldY);
    } else if (const CursorTarget* at = find(targets = targetsOf(*this), cursor)) {
        r = at->rect;
    } else {
        return;
    }
    cursorAt = r;
    focusRing(ctx, r, kRingRadius);
    if (pointerFollows) {
        ctx.pointerWanted = true;
        ctx.pointerWantedX = r.x + r.w / 2;
        ctx.pointerWantedY = r.y + r.h / 2;
    }
}

}  // namespace ui::playing
