/*
 * Checks how the keyboard moves a focus among controls and acts on the one that holds it. The
 * Navigate tests give navigate a plain list of rectangles, while the others play frames against an
 * installed FocusState. In such a frame beginFocusFrame handles the keys first, then the controls
 * register, and the ids they get answer for the ring, for activation and for slider steps. Moves
 * therefore rest on what an earlier frame registered, which is why many tests begin with a frame
 * without keys.
 */
#include "ui/focus.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/record.h"
#include "ui/focus_state.h"

namespace {

using ui::FocusId;
using ui::NavMove;
using ui::Rect;

// Named rectangles in registration order.
using Layout = std::vector<std::pair<std::string, Rect>>;

// Five buttons down a column, 52 high with 12 between, as the menu's.
Layout column() {
    Layout l;
    // The tops lie 64 apart: 200, 264, 328, 392 and 456.
    for (int i = 0; i < 5; ++i)
        l.push_back({"b" + std::to_string(i), {480, 200.0 + 64 * i, 320, 52}});
    return l;
}

// Two rows of three chips, as on a level card: c<column><row>.
Layout chips() {
    Layout l;
    // Registered row by row, so Tab goes from c20, the end of the upper row, to c01, the start of
    // the lower one.
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) {
            l.push_back({"c" + std::to_string(col) + std::to_string(row),
                         {28.0 + 96 * col, 400.0 + 36 * row, 90, 30}});
        }
    }
    return l;
}

// A back button in the top corner above a row of three chips across the window.
Layout headerAndRow() {
    // The back button spans x 16 to 146 and r0 x 20 to 140, so r0 lies right beneath it. r2 starts
    // at x 820 and shares no column with the button, yet Up must still find it.
    Layout l{{"back", {16, 16, 130, 34}}};
    for (int col = 0; col < 3; ++col) {
        l.push_back({"r" + std::to_string(col), {20.0 + 400 * col, 300, 120, 30}});
    }
    return l;
}

// A row laid out right to left: the first registered stands at the right.
Layout mirroredRow() {
    return {{"first", {700, 100, 100, 40}},
            {"second", {580, 100, 100, 40}},
            {"third", {460, 100, 100, 40}}};
}

std::vector<ui::FocusItem> itemsOf(const Layout& l) {
    // The ids come straight from focusId, without registering anything; reached uses the same
    // function to turn the result back into a name.
    std::vector<ui::FocusItem> items;
    for (const auto& [name, rect] : l) items.push_back({ui::focusId(name), rect});
    return items;
}

// The name of the item reached from `from` ("" for none) by the moves.
std::string reached(const Layout& l, const std::string& from, const std::vector<NavMove>& moves) {
    const std::vector<ui::FocusItem> items = itemsOf(l);
    // Id 0 stands for no focus, and each move starts from the result of the one before.
    FocusId at = from.empty() ? 0 : ui::focusId(from);
    for (NavMove m : moves) at = ui::navigate(items, at, m);
    for (const auto& [name, rect] : l) {
        if (ui::focusId(name) == at) return name;
    }
    // An id that no item of the layout has shows as "?", so that a stray result is not mistaken
    // for no focus.
    return at == 0 ? "" : "?";
}

TEST(Navigate, TabOrderAndArrowsByLayout) {
    using M = NavMove;
    struct Case {
        const char* what;
        Layout layout;
        std::string from;
        std::vector<NavMove> moves;
        std::string expected;
    };
    // Tab wraps round and arrows do not: two Tabs from b3 go over b4 to b0, while Down on b4 stays
    // there.
    const std::vector<Case> cases = {
        {"down from nothing starts at the first", column(), "", {M::Down}, "b0"},
        {"up from nothing starts at the last", column(), "", {M::Up}, "b4"},
        {"shift+tab from nothing starts at the last", column(), "", {M::Previous}, "b4"},
        {"down the column", column(), "b0", {M::Down, M::Down}, "b2"},
        {"up the column", column(), "b3", {M::Up}, "b2"},
        {"down at the foot stays", column(), "b4", {M::Down}, "b4"},
        {"left and right in a column stay", column(), "b2", {M::Left, M::Right}, "b2"},
        {"tab goes on and wraps", column(), "b3", {M::Next, M::Next}, "b0"},
        {"shift+tab goes back and wraps", column(), "b0", {M::Previous}, "b4"},
        {"right along the row", chips(), "c00", {M::Right, M::Right}, "c20"},
        {"right at the row's end stays", chips(), "c20", {M::Right}, "c20"},
        {"down to the chip beneath", chips(), "c10", {M::Down}, "c11"},
        {"up to the chip above", chips(), "c21", {M::Up}, "c20"},
        {"left along the lower row", chips(), "c21", {M::Left, M::Left}, "c01"},
        {"tab runs through the rows in order", chips(), "c20", {M::Next}, "c01"},
        {"down from the header to the nearest below", headerAndRow(), "back", {M::Down}, "r0"},
        {"up from a far chip to the only control above", headerAndRow(), "r2", {M::Up}, "back"},
        {"right from the header stays", headerAndRow(), "back", {M::Right}, "back"},
        {"left follows the screen in a mirrored row", mirroredRow(), "first", {M::Left}, "second"},
        {"right follows the screen in a mirrored row",
         mirroredRow(),
         "third",
         {M::Right},
         "second"},
        {"tab follows registration in a mirrored row", mirroredRow(), "first", {M::Next}, "second"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reached(c.layout, c.from, c.moves), c.expected) << c.what;
    }
}

TEST(Navigate, KeysAskForMoves) {
    // Shift turns only Tab round; Down with Shift is still Down. Enter and Escape ask for no move.
    EXPECT_EQ(ui::navMoveForKey(SDLK_TAB, false), NavMove::Next);
    EXPECT_EQ(ui::navMoveForKey(SDLK_TAB, true), NavMove::Previous);
    EXPECT_EQ(ui::navMoveForKey(SDLK_LEFT, false), NavMove::Left);
    EXPECT_EQ(ui::navMoveForKey(SDLK_DOWN, true), NavMove::Down);
    EXPECT_EQ(ui::navMoveForKey(SDLK_ESCAPE, false), NavMove::None);
    EXPECT_EQ(ui::navMoveForKey(SDLK_RETURN, false), NavMove::None);
}

// Frames of a screen: each registers a layout after the frame's focus has begun.
class FocusFrames : public ::testing::Test {
  protected:
    // The three lists run in parallel: shifted and repeated describe the key at the same index. A
    // test that does not care leaves them empty.
    struct Frame {
        std::vector<int> keys;
        std::vector<bool> shifted;
        std::vector<bool> repeated;
        bool mouseMoved = false;
        bool dialog = false;  // the dialog's layer is drawn above the column
        bool held = false;    // the column is drawn beneath a shield
        bool newScreen = false;
    };

    static Frame pressing(std::vector<int> keys, std::vector<bool> shifted = {}) {
        Frame f;
        f.keys = std::move(keys);
        f.shifted = std::move(shifted);
        return f;
    }

    // Runs one frame; answers the name ringed ("" for none) and records what acted.
    std::string run(const Frame& f) {
        ui::Ctx ctx;
        ctx.input.keys = f.keys;
        ctx.input.keyShifted = f.shifted;
        ctx.input.keyRepeated = f.repeated;
        // The position is kept from frame to frame, so the mouse moves in just this frame and
        // rests at the new place in the next.
        if (f.mouseMoved) pointerX += 3;
        ctx.input.mouseX = pointerX;
        ui::beginFocusFrame(ctx, f.newScreen);
        // Copied right after the focus has had its turn, so it holds the keys left for others to
        // handle.
        keysLeft = ctx.input.keys;
        std::string ringed;
        {
            // The hold ends with this block, before the dialog registers, so it covers the column
            // and not the dialog's buttons.
            ui::FocusHold hold(f.held);
            for (const auto& [name, rect] : column())
                visit(name, ui::focusable(name, rect), &ringed);
        }
        if (f.dialog) {
            ui::Layer layer(ctx);
            visit("cancel", ui::focusable("cancel", {500, 600, 100, 46}), &ringed);
            // Registered second but preferred, so a dialog that opened on its first control would
            // show up as "cancel".
            visit("ok", ui::preferredFocusable("ok", {620, 600, 100, 46}), &ringed);
        }
        return ringed;
    }

    void visit(const std::string& name, FocusId id, std::string* ringed) {
        // Names are appended, so two rings in one frame would read "b0b1" and fail the comparison.
        // What acted gathers over all frames of a test, hence "b0b0" after two activations.
        if (ui::focusRingShows(id)) *ringed += name;
        if (ui::focusActivated(id)) acted += name;
    }

    // The test framework builds a new fixture for each test, so no focus carries over from one to
    // the next.
    platform::Installed<ui::FocusState> fresh;
    std::string acted;
    std::vector<int> keysLeft;
    double pointerX = 0;
};

TEST_F(FocusFrames, RingShowsAfterKeysAndHidesAtTheMouse) {
    // Shows no ring, but registers the column that the first Down then moves in.
    EXPECT_EQ(run({}), "");
    EXPECT_EQ(run(pressing({SDLK_DOWN})), "b0");
    EXPECT_EQ(run(pressing({SDLK_DOWN})), "b1");
    EXPECT_EQ(run({}), "b1") << "the ring stays without input";
    Frame moved;
    moved.mouseMoved = true;
    EXPECT_EQ(run(moved), "");
    EXPECT_EQ(run(pressing({SDLK_DOWN})), "b2") << "the focus stayed while hidden";
    EXPECT_TRUE(acted.empty());
}

TEST_F(FocusFrames, EnterAndSpaceActOnTheFocusOnceAndAreTaken) {
    run({});
    EXPECT_EQ(run(pressing({SDLK_RETURN})), "") << "Enter without focus moves nothing";
    EXPECT_EQ(acted, "");
    EXPECT_EQ(keysLeft, std::vector<int>{SDLK_RETURN}) << "and keeps its meaning elsewhere";
    // Down focuses b0, Enter then acts on it, and Escape is left over.
    run(pressing({SDLK_DOWN, SDLK_RETURN, SDLK_ESCAPE}));
    EXPECT_EQ(acted, "b0") << "keys of one frame count in their order";
    EXPECT_EQ(keysLeft, std::vector<int>{SDLK_ESCAPE}) << "only the focus's keys are taken";
    run(pressing({SDLK_SPACE}));
    EXPECT_EQ(acted, "b0b0");
    run({});
    EXPECT_EQ(acted, "b0b0") << "a key acts once";
}

TEST_F(FocusFrames, AHeldKeyActsOnceAndItsRepeatsAreTakenButTheArrowsRepeat) {
    run({});
    run(pressing({SDLK_DOWN}));
    run(pressing({SDLK_RETURN}));
    for (int key : {SDLK_RETURN, SDLK_SPACE}) {
        // The repeat must be taken even though it does nothing; otherwise holding Enter on a
        // button would also reach whatever else listens for that key.
        Frame held = pressing({key});
        held.repeated = {true};
        run(held);
        EXPECT_TRUE(keysLeft.empty()) << "the repeat was left to others";
    }
    EXPECT_EQ(acted, "b0") << "a held key acted again with its repeats";
    // Repeated arrows do count: from b0 the two of them reach b2.
    Frame arrows = pressing({SDLK_DOWN, SDLK_DOWN});
    arrows.repeated = {true, true};
    EXPECT_EQ(run(arrows), "b2");
}

TEST_F(FocusFrames, ShiftIsThatOfEachKey) {
    run({});
    // From b0, Shift+Tab wraps to b4 and the plain Tab goes on to b0. One Shift state for both
    // keys would end on b3 or b2 instead.
    run(pressing({SDLK_DOWN}));
    // Shift let go within the frame, after its Tab went down.
    EXPECT_EQ(run(pressing({SDLK_TAB, SDLK_TAB}, {true, false})), "b0");
}

TEST_F(FocusFrames, ADialogKeepsTheFocusAndGivesItBack) {
    run({});
    run(pressing({SDLK_DOWN, SDLK_DOWN, SDLK_DOWN}));
    Frame dialog;
    dialog.dialog = true;
    dialog.held = true;
    // The first frame only lets the dialog's buttons register; the ring is read from the second.
    run(dialog);
    EXPECT_EQ(run(dialog), "ok") << "the dialog starts on its preferred control";
    dialog.keys = {SDLK_TAB};
    EXPECT_EQ(run(dialog), "cancel");
    // From cancel the two Tabs go to ok and back to cancel, never to the column.
    dialog.keys = {SDLK_TAB, SDLK_TAB};
    EXPECT_EQ(run(dialog), "cancel") << "Tab goes round the dialog only";
    dialog.keys = {SDLK_UP};
    EXPECT_EQ(run(dialog), "cancel") << "no arrow leaves the dialog";
    dialog.keys = {SDLK_RETURN};
    run(dialog);
    EXPECT_EQ(acted, "cancel");
    // The column registers again in this frame, and the ring is read in the next one. Three Downs
    // had left the focus on b2.
    run({});
    EXPECT_EQ(run({}), "b2") << "the column's focus comes back when the dialog closes";
}

TEST_F(FocusFrames, ControlsBeneathAShieldNeitherRegisterNorAct) {
    run({});
    run(pressing({SDLK_DOWN}));
    // b0 holds the focus from the frame before, so without the shield Enter would act on it.
    Frame held;
    held.held = true;
    held.keys = {SDLK_RETURN};
    EXPECT_EQ(run(held), "");
    EXPECT_EQ(acted, "");
}

TEST_F(FocusFrames, ANewScreenStartsWithoutFocus) {
    run({});
    // Leaves the focus on b1; were it kept over the new screen, the last Down would reach b2
    // rather than b0.
    run(pressing({SDLK_DOWN, SDLK_DOWN}));
    Frame next;
    next.newScreen = true;
    EXPECT_EQ(run(next), "");
    EXPECT_EQ(run(pressing({SDLK_DOWN})), "b0");
}

TEST(FocusRange, ASliderTakesLeftAndRightAndLeavesUpAndDownToTheFocus) {
    platform::Installed<ui::FocusState> fresh;
    int steps = 0;
    // A button above a slider above a button; answers the id ringed.
    auto frame = [&](std::vector<int> keys) {
        ui::Ctx ctx;
        ctx.input.keys = std::move(keys);
        ui::beginFocusFrame(ctx, false);
        const FocusId above = ui::focusable("above", {100, 100, 200, 40});
        const FocusId slider = ui::rangeFocusable("slider", {100, 160, 200, 40});
        const FocusId below = ui::focusable("below", {100, 220, 200, 40});
        // Steps are signed and summed over the frames, so a step that went astray in any of them
        // would change the total.
        steps += ui::focusSteps(slider);
        for (auto [name, id] : {std::pair{"above", above}, {"slider", slider}, {"below", below}}) {
            if (ui::focusRingShows(id)) return std::string(name);
        }
        return std::string();
    };
    frame({});
    EXPECT_EQ(frame({SDLK_RIGHT}), "above") << "Right from nothing focuses, as any arrow";
    // Down moves from above to the slider, which then takes the other four keys as +1, +1, -1 and
    // +1, making 2.
    EXPECT_EQ(frame({SDLK_DOWN, SDLK_RIGHT, SDLK_RIGHT, SDLK_LEFT, SDLK_RIGHT}), "slider");
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(frame({SDLK_DOWN}), "below");
    EXPECT_EQ(frame({SDLK_LEFT}), "below") << "a plain control lets Left move the focus";
    EXPECT_EQ(steps, 2) << "steps go to the slider holding the focus only";
}

TEST(FocusIds, ANameTwiceInAFrameMakesTwoControls) {
    platform::Installed<ui::FocusState> fresh;
    ui::Ctx ctx;
    ui::beginFocusFrame(ctx, false);
    const FocusId a = ui::focusable("5x6", {0, 0, 10, 10});
    // The same name again in the same scope gets another id, told apart by its turn in the frame.
    // Controls sharing a name must therefore register in the same order in every frame to keep
    // their ids.
    const FocusId b = ui::focusable("5x6", {0, 20, 10, 10});
    FocusId c = 0;
    {
        // The scope makes the name belong to the card until the block ends, so the id differs from
        // both of those outside.
        ui::FocusScope card("level2");
        c = ui::focusable("5x6", {0, 40, 10, 10});
    }
    EXPECT_NE(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(b, c);
    ui::beginFocusFrame(ctx, false);
    EXPECT_EQ(ui::focusable("5x6", {0, 0, 10, 10}), a) << "the same frame after frame";
    EXPECT_EQ(ui::focusable("5x6", {0, 20, 10, 10}), b);
}

TEST(RevealFocus, ScrollsTheKeyboardsFocusIntoItsArea) {
    platform::Installed<ui::FocusState> fresh;
    double scroll = 100;
    // The area reaches from y 60 to y 600.
    const Rect visible{0, 60, 800, 540};
    auto frame = [&](std::vector<int> keys, bool shift = false) {
        ui::Ctx ctx;
        ctx.input.keys = std::move(keys);
        ctx.input.shift = shift;
        ui::beginFocusFrame(ctx, false);
        // Runs before the items are placed, so that their positions below already use the new
        // scroll.
        ui::revealFocus(visible, &scroll);
        ui::FocusArea area(&scroll);
        for (int i = 0; i < 10; ++i)
            ui::focusable(std::to_string(i), {20, 80 + 100.0 * i - scroll, 90, 30});
    };
    frame({});
    // Item 0 lies at -20, above the area: it comes down to its top, with room for the ring.
    frame({SDLK_TAB});
    // Item 0 stands at 80 - scroll, so 8 puts it at 72, which is 12 below the area's top at 60.
    EXPECT_DOUBLE_EQ(scroll, 8);
    frame({});
    EXPECT_DOUBLE_EQ(scroll, 8) << "nothing scrolls without a key";
    // Shift+Tab wraps round to item 9 at 972, below the area's foot at 600.
    frame({SDLK_TAB}, true);
    // Item 9 ends at 972 + 30 = 1002; with 12 of room that is 414 past the foot, so the scroll
    // goes from 8 to 422.
    EXPECT_DOUBLE_EQ(scroll, 8 + (972 + 30 + 12 - 600));
    frame({SDLK_UP});
    EXPECT_DOUBLE_EQ(scroll, 422) << "item 8 at 458 is in view";
}

}  // namespace
