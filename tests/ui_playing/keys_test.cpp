// The table by keyboard alone: the cursor to a piece, Space to lift it, the arrows to carry it
// into its cell, Space to let it go; Escape puts it back, and the arrows never pan.
#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "harness.h"
#include "store/saves.h"
#include "store/settings.h"
#include "ui/game.h"

namespace playing_test {
namespace {

// Plays the jigsaw table through key presses, one frame at a time, and checks the screen's cursor,
// held piece and view after them. Each test writes its settings first, then calls start, and only
// then takes references into the puzzle. The helpers work in a closed loop: they read where the
// cursor or the held piece now is, press one key, and read again. A piece must be reached with
// cursorTo before Space can lift it, and carryTo needs a piece already in hand. Pieces are found
// by index in the puzzle's vector and compared by address.
class PlayingKeys : public Harness {
  protected:
    // The keycode and its shifted flag go in together, and the general shift state is set as well,
    // before frame() hands all three to the screen.
    void shiftKey(int keycode) {
        pending.keys.push_back(keycode);
        pending.keyShifted.push_back(true);
        pending.shift = true;
        frame();
    }

    // A key held down: its press, then `repeats` of the repeats SDL sends while it stays down,
    // one a frame.
    void holdKey(int keycode, int repeats) {
        key(keycode);
        for (int i = 0; i < repeats; ++i) {
            pending.keys.push_back(keycode);
            pending.keyRepeated.push_back(true);
            frame();
        }
    }

    // Arrows, each toward the piece's rect along the longer way, until the cursor stands on it.
    bool cursorTo(int piece) {
        // The limit of 60 presses turns a cursor that circles without arriving into a false result
        // instead of an endless loop.
        for (int i = 0; i < 60 && screen->cursor != piece; ++i) {
            const ui::Rect from = screen->cursorAt;
            const ui::Rect to = rectOf(piece);
            const double dx = (to.x + to.w / 2) - (from.x + from.w / 2);
            const double dy = (to.y + to.h / 2) - (from.y + from.h / 2);
            // A negative cursor means it stands on no piece yet, so the distances are ignored and
            // Right is pressed just to bring it out.
            if (screen->cursor < 0) {
                key(SDLK_RIGHT);
            } else if (std::abs(dx) > std::abs(dy)) {
                // With dx = 120 and dy = -50 this presses Right; when both distances are equal,
                // the vertical arrow is taken.
                key(dx > 0 ? SDLK_RIGHT : SDLK_LEFT);
            } else {
                key(dy > 0 ? SDLK_DOWN : SDLK_UP);
            }
        }
        return screen->cursor == piece;
    }

    // The piece's box in the window, or its tray slot.
    ui::Rect rectOf(int index) const {
        const core::Puzzle& p = screen->game.puzzle;
        const core::Piece& piece = p.pieces[static_cast<size_t>(index)];
        // A tray piece is drawn in its slot, so the slot's box is returned and the piece's own x
        // and y are not used. A tray piece that no slot shows falls through to the table's
        // reckoning below.
        if (piece.inTray) {
            for (const ui::playing::Tray& t : screen->tray) {
                for (const ui::playing::TraySlot& slot : t.slots) {
                    if (slot.piece == &piece) return slot.box;
                }
            }
        }
        // The box is worked out from the current view, so a rect read before a zoom or a pan is
        // out of date after it.
        const double u = screen->unitOnScreen();
        return {screen->toWindowX(piece.x), screen->toWindowY(piece.y), p.boxW() * u, p.boxH() * u};
    }

    // Carries the held piece by cells, then by fifths of one, to within a tenth of a cell of
    // (x, y); false when the steps did not get there.
    bool carryTo(double x, double y) {
        const core::Puzzle& p = screen->game.puzzle;
        // Distances are in cells, and the longer one is shortened first. From 2.25 right and 0.6
        // down: Right twice leaves 0.25, Down overshoots to -0.4, Shift+Up gives -0.2, Shift+Right
        // leaves 0.05, and a last Shift+Up brings the height to 0.
        for (int i = 0; i < 200; ++i) {
            const double dx = (x - screen->heldX) / p.cellW();
            const double dy = (y - screen->heldY) / p.cellH();
            if (std::abs(dx) < 0.1 && std::abs(dy) < 0.1) return true;
            const bool alongX = std::abs(dx) >= std::abs(dy);
            const double d = alongX ? dx : dy;
            const int k = alongX ? (d > 0 ? SDLK_RIGHT : SDLK_LEFT) : (d > 0 ? SDLK_DOWN : SDLK_UP);
            if (std::abs(d) >= 0.5) {
                key(k);
            } else {
                shiftKey(k);
            }
        }
        return false;
    }
};

// A loose piece that is not yet in its cell.
int loosePiece(const core::Puzzle& p) {
    // Takes the first match in vector order. With none it gives -1, which callers must rule out
    // before using it as an index.
    for (size_t i = 0; i < p.pieces.size(); ++i) {
        const core::Piece& piece = p.pieces[i];
        if (!piece.inTray && !piece.placed && !p.setAside(piece)) return static_cast<int>(i);
    }
    return -1;
}

// Searches the slots as laid out instead of the pieces' inTray flags, so the piece found has a
// slot box for rectOf to return. Empty slots are passed over, and -1 means that no slot holds a
// piece.
int trayPiece(const ui::playing::PlayingScreen& s) {
    for (const ui::playing::Tray& t : s.tray) {
        for (const ui::playing::TraySlot& slot : t.slots) {
            if (slot.piece != nullptr) return s.game.indexOf(*slot.piece);
        }
    }
    return -1;
}

TEST_F(PlayingKeys, ThePieceUnderTheCursorIsPlacedByKeysAlone) {
    const struct {
        store::BoardLayout layout;
        bool fromTray;
    } cases[] = {{store::BoardLayout::Scatter, false}, {store::BoardLayout::ScrollTray, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fromTray ? "from a tray" : "from the table");
        // Both cases play the same 4 by 5 size in one test, so the stored puzzle is cleared before
        // each to keep the first game out of the second.
        store::clearPuzzle();
        store::settings().boardLayout = c.layout;
        start(4, 5);
        core::Puzzle& p = screen->game.puzzle;
        const int index = c.fromTray ? trayPiece(*screen) : loosePiece(p);
        ASSERT_GE(index, 0);
        core::Piece& piece = p.pieces[static_cast<size_t>(index)];
        ASSERT_TRUE(cursorTo(index)) << "the cursor never reached the piece";
        EXPECT_TRUE(screen->cursorShown);
        EXPECT_EQ(screen->held, nullptr);

        key(SDLK_SPACE);
        // Comparing addresses shows that the very piece under the cursor was lifted.
        ASSERT_EQ(screen->held, &piece);
        EXPECT_TRUE(screen->dragging);
        double tx = 0, ty = 0;
        p.targetOf(piece, tx, ty);
        ASSERT_TRUE(carryTo(tx, ty)) << "the arrows never carried the piece to its cell";
        // Carried, not yet let go.
        EXPECT_FALSE(piece.placed);
        key(SDLK_SPACE);
        EXPECT_EQ(screen->held, nullptr);
        EXPECT_TRUE(piece.placed);
        // carryTo stops up to a tenth of a cell short, so exact equality here proves that the drop
        // snapped the piece into its cell.
        EXPECT_DOUBLE_EQ(piece.x, tx);
        EXPECT_DOUBLE_EQ(piece.y, ty);
        EXPECT_EQ(p.placedCount(), 1);

        // The drop is a move like the mouse's: Ctrl+Z takes it back.
        key(SDLK_z, true);
        EXPECT_FALSE(piece.placed);
    }
}

TEST_F(PlayingKeys, EscapePutsTheCarriedPieceBackUnmovedAndStaysOnTheScreen) {
    store::settings().boardLayout = store::BoardLayout::Scatter;
    start(4, 5);
    core::Puzzle& p = screen->game.puzzle;
    const int index = loosePiece(p);
    ASSERT_GE(index, 0);
    core::Piece& piece = p.pieces[static_cast<size_t>(index)];
    ASSERT_TRUE(cursorTo(index));
    // Position and history length are read before the lift, so that Escape is measured against the
    // untouched state.
    const double x = piece.x, y = piece.y;
    const size_t history = screen->game.history.size();
    key(SDLK_SPACE);
    key(SDLK_RIGHT);
    key(SDLK_DOWN);
    EXPECT_NE(screen->heldX, x);
    key(SDLK_ESCAPE);
    EXPECT_EQ(screen->held, nullptr);
    EXPECT_FALSE(screen->keyCarry);
    EXPECT_DOUBLE_EQ(piece.x, x);
    EXPECT_DOUBLE_EQ(piece.y, y);
    // A carry that was called off must leave no undo entry, or Ctrl+Z would seem to do nothing.
    EXPECT_EQ(screen->game.history.size(), history);
    // The Escape was the piece's: the screen is still the table.
    key(SDLK_RIGHT);
    EXPECT_TRUE(screen->cursorShown);
}

TEST_F(PlayingKeys, TheCursorsPieceComesInSightAndTheMouseHidesTheRing) {
    store::settings().boardLayout = store::BoardLayout::Scatter;
    start(4, 5);
    // Enlarged three times, the table no longer fits the window, so the cursor can reach pieces
    // that come into sight only if the view moves.
    screen->view.zoomAbout(640, 400, 3);
    frame();
    for (int k : {SDLK_LEFT, SDLK_LEFT, SDLK_UP, SDLK_LEFT}) {
        key(k);
        // This has to stop the test: rectOf uses the cursor as an index, and -1 would read outside
        // the vector.
        ASSERT_GE(screen->cursor, 0);
        EXPECT_TRUE(screen->cursorShown);
        const ui::Rect r = rectOf(screen->cursor);
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.x + r.w, width);
        // The upper bound is the header's height and not 0, so a piece hidden behind the header
        // does not count as in sight.
        EXPECT_GE(r.y, ui::playing::headerHeight(store::settings()));
        EXPECT_LE(r.y + r.h, height);
    }
    moveTo(300, 300);
    EXPECT_FALSE(screen->cursorShown);
}

TEST_F(PlayingKeys, TheViewFollowsTheCarriedPieceOutOfTheWindow) {
    store::settings().boardLayout = store::BoardLayout::Scatter;
    start(4, 5);
    core::Puzzle& p = screen->game.puzzle;
    const int index = loosePiece(p);
    ASSERT_GE(index, 0);
    screen->view.zoomAbout(640, 400, 3);
    frame();
    ASSERT_TRUE(cursorTo(index));
    key(SDLK_SPACE);
    ASSERT_TRUE(screen->keyCarry);
    // Twelve cell widths are more than a 4 by 5 puzzle measures either way, so the piece ends up
    // well past its own board.
    for (int i = 0; i < 12; ++i) key(SDLK_RIGHT);
    const double u = screen->unitOnScreen();
    const double left = screen->toWindowX(screen->heldX);
    EXPECT_GE(left, 0);
    EXPECT_LE(left + p.boxW() * u, width);
}

TEST_F(PlayingKeys, RTurnsTheCursorsPieceAndSpaceAfterTheMouseIsThePans) {
    store::settings().boardLayout = store::BoardLayout::Scatter;
    // Quarter turns are switched on before start, since the test needs R to change the rotation.
    store::settings().rotationMode = store::RotationMode::Deg90;
    start(4, 5);
    core::Puzzle& p = screen->game.puzzle;
    const int index = loosePiece(p);
    ASSERT_GE(index, 0);
    core::Piece& piece = p.pieces[static_cast<size_t>(index)];
    ASSERT_TRUE(cursorTo(index));
    const int rotation = piece.rotation;
    key(SDLK_r);
    EXPECT_NE(piece.rotation, rotation);
    key(SDLK_z, true);
    EXPECT_EQ(piece.rotation, rotation);

    // Space held through a mouse press is the pan's, not the cursor's.
    moveTo(640, 400);
    // The button stays down while Space arrives; release comes only after the checks, so the key
    // falls within the mouse press.
    press();
    key(SDLK_SPACE);
    EXPECT_EQ(screen->held, nullptr);
    EXPECT_FALSE(screen->keyCarry);
    release();
    // Nor after the mouse moved, held down for the next press.
    moveTo(500, 400);
    key(SDLK_SPACE);
    EXPECT_EQ(screen->held, nullptr);
    EXPECT_FALSE(screen->cursorShown);
}

TEST_F(PlayingKeys, AHeldKeyActsOncePerPressButTheArrowsRepeat) {
    store::settings().boardLayout = store::BoardLayout::Scatter;
    store::settings().rotationMode = store::RotationMode::Deg90;
    // Gives the game's stack a Playing entry on top, so the later check can tell whether Escape
    // left the table.
    ui::Game::instance().resetTo(ui::GameState{ui::Playing, "level1", 4, 5});
    start(4, 5);
    core::Puzzle& p = screen->game.puzzle;
    const int index = loosePiece(p);
    ASSERT_GE(index, 0);
    core::Piece& piece = p.pieces[static_cast<size_t>(index)];
    ASSERT_TRUE(cursorTo(index));

    const int rotation = piece.rotation;
    holdKey(SDLK_r, 3);
    // One press and three repeats make four events. Had all of them turned the piece, it would
    // have come round 360 degrees to where it began, so the check asks for exactly one quarter;
    // from 270 that is 0.
    EXPECT_EQ(piece.rotation, (rotation + 90) % 360) << "R held turned the piece more than once";

    // Space both lifts and drops. If the repeats counted, the four events would lift, drop, lift
    // and drop, leaving nothing held.
    holdKey(SDLK_SPACE, 3);
    EXPECT_EQ(screen->held, &piece) << "Space held let the piece go again";
    EXPECT_TRUE(screen->keyCarry);
    const double x = screen->heldX;
    holdKey(SDLK_RIGHT, 3);
    // Four cells: one for the press and one for each of the three repeats.
    EXPECT_DOUBLE_EQ(screen->heldX, x + 4 * p.cellW()) << "the arrow's repeats did not carry it";

    // Escape puts the piece back; its repeats do not leave the table for the menu.
    holdKey(SDLK_ESCAPE, 3);
    EXPECT_EQ(screen->held, nullptr);
    EXPECT_EQ(ui::Game::instance().stack.back().kind, ui::Playing);

    // From the rightmost piece, every repeat of Left steps on.
    int rightmost = index;
    // Starting from the rightmost piece leaves others to the left for two steps. Placed pieces are
    // skipped, and of equal ones the earlier stays.
    for (size_t i = 0; i < p.pieces.size(); ++i) {
        const core::Piece& other = p.pieces[i];
        if (!other.placed && other.x > p.pieces[static_cast<size_t>(rightmost)].x)
            rightmost = static_cast<int>(i);
    }
    ASSERT_TRUE(cursorTo(rightmost));
    key(SDLK_LEFT);
    const int first = screen->cursor;
    EXPECT_NE(first, rightmost);
    // The repeat is queued by hand because holdKey would leave no chance to read the cursor
    // between the press and its repeat.
    pending.keys.push_back(SDLK_LEFT);
    pending.keyRepeated.push_back(true);
    frame();
    EXPECT_NE(screen->cursor, first) << "the arrow's repeat did not move the cursor";

    // P pauses; held on, its repeats do not resume.
    holdKey(SDLK_p, 3);
    EXPECT_TRUE(screen->game.paused);
    key(SDLK_p);
    EXPECT_FALSE(screen->game.paused);
}

TEST_F(PlayingKeys, PageDownStepsThroughTheLoosePiecesAndThePointerFollows) {
    store::settings().boardLayout = store::BoardLayout::Scatter;
    start(4, 5);
    screen->view.zoomAbout(640, 400, 3);
    frame();
    const core::Puzzle& p = screen->game.puzzle;
    // Counts by the same three conditions as loosePiece, which gives the number of presses in one
    // full round.
    const int loose = static_cast<int>(
        std::count_if(p.pieces.begin(), p.pieces.end(), [&](const core::Piece& piece) {
            return !piece.placed && !piece.inTray && !p.setAside(piece);
        }));
    ASSERT_GT(loose, 2);
    std::vector<int> seen;
    for (int i = 0; i < loose; ++i) {
        // Cleared before each press, so a true flag afterwards can only come from that press.
        view.ctx.pointerWanted = false;
        key(SDLK_PAGEDOWN);
        ASSERT_GE(screen->cursor, 0);
        EXPECT_TRUE(screen->cursorShown);
        const ui::Rect r = rectOf(screen->cursor);
        // In sight, and the pad's pointer asked onto its middle.
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.x + r.w, width);
        EXPECT_GE(r.y, ui::playing::headerHeight(store::settings()));
        EXPECT_LE(r.y + r.h, height);
        EXPECT_TRUE(view.ctx.pointerWanted);
        EXPECT_DOUBLE_EQ(view.ctx.pointerWantedX, r.x + r.w / 2);
        EXPECT_DOUBLE_EQ(view.ctx.pointerWantedY, r.y + r.h / 2);
        seen.push_back(screen->cursor);
    }
    // Sorting brings equal indices together for std::unique. It is done on a copy because seen
    // must keep the order of the visits for the checks below.
    std::vector<int> each = seen;
    std::sort(each.begin(), each.end());
    EXPECT_EQ(std::unique(each.begin(), each.end()), each.end()) << "a piece came twice";
    key(SDLK_PAGEDOWN);
    EXPECT_EQ(screen->cursor, seen.front()) << "not round to the first";
    // The cursor is back on the first piece, so one PageUp wraps to the last and the second goes
    // one before it. With 20 loose pieces that is index 19, then 18.
    key(SDLK_PAGEUP);
    key(SDLK_PAGEUP);
    EXPECT_EQ(screen->cursor, seen[seen.size() - 2]);

    // A piece in hand stays there.
    key(SDLK_SPACE);
    ASSERT_TRUE(screen->keyCarry);
    const int carried = screen->cursor;
    key(SDLK_PAGEDOWN);
    EXPECT_EQ(screen->cursor, carried);
    EXPECT_TRUE(screen->keyCarry);
}

TEST_F(PlayingKeys, PageDownTurnsTheTraysPages) {
    store::settings().boardLayout = store::BoardLayout::ScrollTray;
    start(8, 10);
    // Held by reference, so scroll and slots read after a key show the tray as that frame left it.
    ui::playing::Tray& first = screen->tray[0];
    ASSERT_GT(first.maxScroll, 0) << "the tray holds one page only";
    key(SDLK_PAGEDOWN);
    ASSERT_FALSE(first.slots.empty());
    EXPECT_EQ(screen->cursor, screen->game.indexOf(*first.slots.front().piece));
    EXPECT_DOUBLE_EQ(first.scroll, 0);
    // The page: the slots wholly in view.
    std::vector<const core::Piece*> page;
    // Gathered before the next key, since scrolling moves the boxes. Pieces are kept instead of
    // slots, so they can still be looked up after the page has turned.
    for (const ui::playing::TraySlot& slot : first.slots) {
        const ui::Rect& b = slot.box;
        // A slot cut by the tray's upper or lower edge is left out, as it may rightly come up
        // again on the next page.
        if (b.y >= first.rect.y && b.y + b.h <= first.rect.y + first.rect.h)
            page.push_back(slot.piece);
    }

    key(SDLK_PAGEDOWN);
    EXPECT_GT(first.scroll, 0);
    const core::Piece& now = screen->game.puzzle.pieces[static_cast<size_t>(screen->cursor)];
    EXPECT_TRUE(now.inTray);
    EXPECT_EQ(std::find(page.begin(), page.end(), &now), page.end())
        << "the cursor stayed on the page it was on";
    key(SDLK_PAGEUP);
    EXPECT_DOUBLE_EQ(first.scroll, 0);
    EXPECT_EQ(screen->cursor, screen->game.indexOf(*page.front()));

    // Back from the first page: the other tray's last.
    key(SDLK_PAGEUP);
    // Going back wraps round the trays, and a scroll equal to maxScroll marks the last page.
    EXPECT_DOUBLE_EQ(screen->tray[1].scroll, screen->tray[1].maxScroll);
    const core::Piece& other = screen->game.puzzle.pieces[static_cast<size_t>(screen->cursor)];
    bool inSecond = false;
    for (const ui::playing::TraySlot& slot : screen->tray[1].slots)
        inSecond |= slot.piece == &other;
    EXPECT_TRUE(inSecond);
}

}  // namespace
}  // namespace playing_test
