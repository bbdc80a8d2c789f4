/*
 * Checks the dialog's geometry and its reaction to input by calling the layout and step functions
 * directly, with no game or screen around them. Input values built by hand go frame by frame into
 * a step, which moves the view's selection and answers stay, start or cancel. What must last from
 * one frame to the next, such as who owns a press or which part has the focus, lives in an
 * installed state object, so every run of frames gets a new one. The last part puts keyboard focus
 * in front of the same step.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/record.h"
#include "ui/claim_state.h"
#include "ui/focus_state.h"
#include "ui/screens/photo_offer_view.h"

namespace {

// Edges may coincide: a part that fills its container exactly still counts as inside.
bool inside(const ui::Rect& inner, const ui::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The comparisons are strict, so parts that merely touch don't overlap. With widths of 10, x = 0
// and x = 10 are neighbours, while x = 9 would overlap.
bool overlap(const ui::Rect& a, const ui::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

double cx(const ui::Rect& r) {
    return r.x + r.w / 2;
}
double cy(const ui::Rect& r) {
    return r.y + r.h / 2;
}

// The dialog's steps over frames of input in a window of 1280 x 800; answers the last frame's.
// With `opening`, the frame before them is the screen's beneath, whose control took that
// frame's click or press and opened the dialog.
ui::OfferStep stepFrames(ui::OfferView& view, const ui::OfferLayout& l,
                         const std::vector<ui::Input>& frames, const ui::Input* opening = nullptr) {
    // Holds the claims on presses and clicks for this call alone. Left over from an earlier case,
    // a claim could make the dialog ignore a click that is its own.
    platform::Installed<ui::ClaimState> fresh;
    ui::Ctx ctx;
    ctx.width = 1280;
    ctx.height = 800;
    if (opening) {
        ctx.input = *opening;
        // Claims the whole window for another control, so wherever the opening input lies, it
        // belongs to the opener. The frame must then be ended like any other, or the dialog's
        // first frame would count as part of it.
        ui::claimClick(ctx, ui::focusId("opener"), {0, 0, ctx.width, ctx.height});
        ui::endPointerFrame(ctx.input);
    }
    ui::OfferStep step = ui::OfferStep::Stay;
    for (const ui::Input& in : frames) {
        ctx.input = in;
        step = ui::stepOffer(ctx, view, l);
        // Closes the pointer's frame after the step has read it. A press and its release can lie
        // several frames apart, and this call is what divides those frames for the claims.
        ui::endPointerFrame(ctx.input);
    }
    return step;
}

TEST(OfferLayout, EveryPartFitsTheCardAndTheCardTheSmallestWindow) {
    for (const auto& [w, h] : {std::pair{800.0, 560.0}, std::pair{1920.0, 1080.0}}) {
        const ui::OfferLayout l = ui::offerLayout(w, h, 6);
        EXPECT_TRUE(inside(l.card, {0, 0, w, h})) << w;
        ASSERT_EQ(l.choices.size(), 6u);
        // Choices, Start and the close mark are put into one list so that each pair is compared
        // once, with j starting behind i. The card is left out, as it contains them all.
        std::vector<ui::Rect> parts = l.choices;
        parts.push_back(l.start);
        parts.push_back(l.close);
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(inside(parts[i], l.card)) << w << " part " << i;
            for (size_t j = i + 1; j < parts.size(); ++j) {
                EXPECT_FALSE(overlap(parts[i], parts[j])) << w << " parts " << i << ", " << j;
            }
        }
        // Two to a row, in reading order, and Start beneath them all.
        EXPECT_EQ(l.choices[0].y, l.choices[1].y);
        EXPECT_LT(l.choices[0].x, l.choices[1].x);
        EXPECT_GT(l.choices[2].y, l.choices[0].y);
        EXPECT_GE(l.start.y, l.choices[5].y + l.choices[5].h);
        EXPECT_GT(l.titleY, l.card.y);
        EXPECT_LT(l.titleY, l.choices[0].y);
    }
}

TEST(OfferLayout, RightToLeftMirrorsTheChoicesAndTheCloseMark) {
    const ui::OfferLayout ltr = ui::offerLayout(1280, 800, 6);
    const ui::OfferLayout rtl = ui::offerLayout(1280, 800, 6, true);
    // Reflects a rectangle in the window's middle: its right edge becomes its left one. At x = 100
    // and width 50 that gives 1280 - 100 - 50 = 1130. The card and Start keep their x because they
    // are centred.
    const auto mirrored = [&](const ui::Rect& r) { return 1280 - r.x - r.w; };
    EXPECT_EQ(rtl.card.x, ltr.card.x);
    EXPECT_EQ(rtl.start.x, ltr.start.x);
    EXPECT_DOUBLE_EQ(rtl.close.x, mirrored(ltr.close));
    EXPECT_LT(rtl.close.x, rtl.card.x + rtl.card.w / 2);
    for (size_t i = 0; i < ltr.choices.size(); ++i) {
        EXPECT_DOUBLE_EQ(rtl.choices[i].x, mirrored(ltr.choices[i])) << i;
        EXPECT_EQ(rtl.choices[i].y, ltr.choices[i].y) << i;
    }
    EXPECT_GT(rtl.choices[0].x, rtl.choices[1].x);
    // The arrows move the way the choices show.
    ui::OfferView view{2, false};
    // Mirrored, choice 2 stands at the right of its row and choice 3 at its left. Right therefore
    // counts down, from 2 to 1, and two presses of Left in one frame count up, from 1 to 3.
    ui::Input right;
    right.keys = {SDLK_RIGHT};
    stepFrames(view, rtl, {right});
    EXPECT_EQ(view.selected, 1);
    ui::Input left;
    left.keys = {SDLK_LEFT, SDLK_LEFT};
    stepFrames(view, rtl, {left});
    EXPECT_EQ(view.selected, 3);
}

ui::Input keys(std::vector<int> k) {
    ui::Input in;
    in.keys = std::move(k);
    // Puts the pointer far outside the window, so that no part of the dialog is under it while
    // keys are tested.
    in.mouseX = in.mouseY = -1000;
    return in;
}

// Keys held down from before: their repeats only.
ui::Input repeats(std::vector<int> k) {
    ui::Input in = keys(k);
    // One flag for each key, in the same order. keys() leaves the list as it was, and its keys
    // count as first presses.
    in.keyRepeated.assign(in.keys.size(), true);
    return in;
}

// A press and its release within one frame.
ui::Input clickAt(double x, double y, bool doubleClick = false) {
    // doubleClick marks the second click of a pair, so a full double click takes two of these in
    // separate frames, the first without the flag.
    ui::Input in;
    in.mouseX = x;
    in.mouseY = y;
    in.mousePressed = true;
    in.mouseReleased = true;
    in.doubleClick = doubleClick;
    return in;
}

TEST(StepOffer, KeysAndClicks) {
    const ui::OfferLayout l = ui::offerLayout(1280, 800, 6);
    const ui::Rect& c3 = l.choices[3];
    // The six choices form two columns, 0 1, 2 3 and 4 5, so left and right change the index by 1
    // and up and down by 2. A move off the grid does nothing: down from 4 would be 6, and the
    // selection stays at 4 instead of going to 5. Keys of one frame act in order, so 0 becomes 2,
    // then 3, and Enter starts with 3. Held arrows keep moving, but a held Enter or Escape must
    // not act.
    struct Case {
        const char* what;
        int selected;
        ui::Input in;
        ui::OfferStep step;
        int selectedAfter;
    } cases[] = {
        {"nothing", 2, ui::Input{}, ui::OfferStep::Stay, 2},
        {"escape", 2, keys({SDLK_ESCAPE}), ui::OfferStep::Cancel, 2},
        {"enter", 2, keys({SDLK_RETURN}), ui::OfferStep::Start, 2},
        {"keypad enter", 2, keys({SDLK_KP_ENTER}), ui::OfferStep::Start, 2},
        {"right", 2, keys({SDLK_RIGHT}), ui::OfferStep::Stay, 3},
        {"left", 2, keys({SDLK_LEFT}), ui::OfferStep::Stay, 1},
        {"down a row", 2, keys({SDLK_DOWN}), ui::OfferStep::Stay, 4},
        {"up a row", 2, keys({SDLK_UP}), ui::OfferStep::Stay, 0},
        {"right past the last", 5, keys({SDLK_RIGHT}), ui::OfferStep::Stay, 5},
        {"left past the first", 0, keys({SDLK_LEFT}), ui::OfferStep::Stay, 0},
        {"down past the last row", 4, keys({SDLK_DOWN}), ui::OfferStep::Stay, 4},
        {"up past the first row", 1, keys({SDLK_UP}), ui::OfferStep::Stay, 1},
        {"moved, then started", 0, keys({SDLK_DOWN, SDLK_RIGHT, SDLK_RETURN}), ui::OfferStep::Start,
         3},
        {"a held Escape's repeat", 2, repeats({SDLK_ESCAPE}), ui::OfferStep::Stay, 2},
        {"a held Enter's repeat", 2, repeats({SDLK_RETURN}), ui::OfferStep::Stay, 2},
        {"a held arrow's repeat", 2, repeats({SDLK_RIGHT}), ui::OfferStep::Stay, 3},
        {"click on a choice", 0, clickAt(cx(c3), cy(c3)), ui::OfferStep::Stay, 3},
        {"click on start", 1, clickAt(cx(l.start), cy(l.start)), ui::OfferStep::Start, 1},
        {"click on the close mark", 1, clickAt(cx(l.close), cy(l.close)), ui::OfferStep::Cancel, 1},
        {"click on the card between parts", 1, clickAt(l.card.x + 4, cy(l.card)),
         ui::OfferStep::Stay, 1},
        {"click outside the card", 1, clickAt(l.card.x - 4, cy(l.card)), ui::OfferStep::Cancel, 1},
    };
    for (const Case& c : cases) {
        ui::OfferView view{c.selected, false};
        EXPECT_EQ(stepFrames(view, l, {c.in}), c.step) << c.what;
        EXPECT_EQ(view.selected, c.selectedAfter) << c.what;
    }
}

// Frames in a row from the dialog's opening: only clicks begun on the dialog count, and a
// double click starts a choice only when both its clicks were on it.
TEST(StepOffer, ClicksBegunBeforeTheDialogAndDoubleClicks) {
    const ui::OfferLayout l = ui::offerLayout(1280, 800, 6);
    const ui::Rect& c2 = l.choices[2];
    const ui::Rect& c3 = l.choices[3];
    ui::Input pressOnC2;
    pressOnC2.mouseX = cx(c2);
    pressOnC2.mouseY = cy(c2);
    // The three phases differ in their flags: the press frame has pressed and down, the held frame
    // only down, and the release frame only released.
    pressOnC2.mousePressed = pressOnC2.mouseDown = true;
    ui::Input heldOnC2 = pressOnC2;
    heldOnC2.mousePressed = false;
    ui::Input releaseOnC3;
    releaseOnC3.mouseX = cx(c3);
    releaseOnC3.mouseY = cy(c3);
    releaseOnC3.mouseReleased = true;
    ui::Input releaseOutside = releaseOnC3;
    releaseOutside.mouseX = l.card.x - 4;
    // What opened the dialog beneath it: a click, the first half of a double click, or a press
    // whose release is still to come.
    const ui::Input openingClick = clickAt(cx(c3), cy(c3));
    ui::Input openingPress = pressOnC2;
    // A click outside cancels only if its press was the dialog's own, so a release left over from
    // the opener changes nothing. A double click starts only if both clicks were on the same
    // choice: press on 2, release on 3 and then a flagged click on 3 selects 3 but doesn't start
    // it.
    struct Case {
        const char* what;
        const ui::Input* opening;
        std::vector<ui::Input> frames;
        ui::OfferStep step;  // the last frame's
        int selectedAfter;
    } cases[] = {
        {"double click on a choice",
         nullptr,
         {clickAt(cx(c3), cy(c3)), clickAt(cx(c3), cy(c3), true)},
         ui::OfferStep::Start,
         3},
        {"the opening double click's second half on a choice",
         &openingClick,
         {clickAt(cx(c3), cy(c3), true)},
         ui::OfferStep::Stay,
         0},
        {"the opening double click's second half outside",
         &openingClick,
         {clickAt(l.card.x - 4, cy(l.card), true)},
         ui::OfferStep::Stay,
         0},
        {"a release pressed before the dialog, outside",
         &openingPress,
         {releaseOutside},
         ui::OfferStep::Stay,
         0},
        {"a release pressed before the dialog, on a choice",
         &openingPress,
         {heldOnC2, releaseOnC3},
         ui::OfferStep::Stay,
         0},
        {"a click outside after the opening double click",
         &openingClick,
         {clickAt(cx(c3), cy(c3), true), clickAt(l.card.x - 4, cy(l.card))},
         ui::OfferStep::Cancel,
         0},
        {"a press and its release frames apart",
         nullptr,
         {pressOnC2, heldOnC2, releaseOutside},
         ui::OfferStep::Cancel,
         0},
        {"double click whose first click was on another choice",
         nullptr,
         {clickAt(cx(c2), cy(c2)), clickAt(cx(c3), cy(c3), true)},
         ui::OfferStep::Stay,
         3},
        {"double click whose first click was pressed on another choice",
         nullptr,
         {pressOnC2, releaseOnC3, clickAt(cx(c3), cy(c3), true)},
         ui::OfferStep::Stay,
         3},
    };
    for (const Case& c : cases) {
        // Choice 0 is in none of the clicks, so a selection of 0 afterwards shows that the input
        // was ignored and not merely without effect.
        ui::OfferView view{0, false};
        EXPECT_EQ(stepFrames(view, l, c.frames, c.opening), c.step) << c.what;
        EXPECT_EQ(view.selected, c.selectedAfter) << c.what;
    }
}

TEST(StepOffer, WhileBusyNothingReacts) {
    const ui::OfferLayout l = ui::offerLayout(1280, 800, 6);
    // Each of these would cancel, select or start in an idle dialog, and the last clicks outside
    // the card. With the view's second field true, as during an import, the step stays and the
    // selection keeps its value of 1.
    const ui::Input inputs[] = {keys({SDLK_ESCAPE}), keys({SDLK_RIGHT, SDLK_RETURN}),
                                clickAt(cx(l.close), cy(l.close)),
                                clickAt(cx(l.choices[4]), cy(l.choices[4]), true), clickAt(0, 0)};
    for (const ui::Input& in : inputs) {
        ui::OfferView view{1, true};
        EXPECT_EQ(stepFrames(view, l, {in}), ui::OfferStep::Stay);
        EXPECT_EQ(view.selected, 1);
    }
}

// The opacity is exactly 1 until at least 0.6 seconds before the end and exactly 0 from the end
// on, however late it is asked for. In between only a broad range is required, so the curve of the
// fade is left open.
TEST(OfferMessage, ShowsFullyThenFadesAndGoes) {
    EXPECT_EQ(ui::offerMessageAlpha(0), 1);
    EXPECT_EQ(ui::offerMessageAlpha(ui::kOfferMessageSeconds - 0.6), 1);
    const double fading = ui::offerMessageAlpha(ui::kOfferMessageSeconds - 0.25);
    EXPECT_GT(fading, 0.2);
    EXPECT_LT(fading, 0.8);
    EXPECT_EQ(ui::offerMessageAlpha(ui::kOfferMessageSeconds), 0);
    EXPECT_EQ(ui::offerMessageAlpha(ui::kOfferMessageSeconds + 10), 0);
}

}  // namespace

namespace {

// Frames of keys over the dialog, each taken by the focus and then by the dialog's step;
// answers the last frame's step.
ui::OfferStep focusFrames(ui::OfferView& view, const std::vector<std::vector<int>>& frames) {
    const ui::OfferLayout l = ui::offerLayout(1280, 800, 6);
    ui::OfferStep step = ui::OfferStep::Stay;
    for (const std::vector<int>& keys : frames) {
        // The context is new in each frame, so only the view and the installed focus state carry
        // over. The caller must install that state first and keep it alive for the whole run.
        ui::Ctx ctx;
        ctx.input.keys = keys;
        ui::beginFocusFrame(ctx, false);
        const ui::OfferFocus focus = ui::focusOffer(l, view.selected);
        // The order matters: the focus takes the frame's keys first, then the dialog's own step
        // runs, and the last call combines its answer with the focus. That call can turn Enter
        // into a cancel when the focus is on the close mark.
        step = ui::stepOfferFocus(view, focus, ui::stepOffer(ctx, view, l));
    }
    return step;
}

// Every case starts at choice 1, at the right of the top row, and its empty first frame lets the
// focus settle there before a key arrives. Down goes through 3 and 5 to Start, which leaves 5
// selected. Up reaches the close mark with 1 still selected, so Enter there cancels instead of
// starting. Three tabs in one frame lead from 1 to 4.
TEST(StepOfferFocus, TheSelectionFollowsTheFocusAndEnterActsOnIt) {
    const struct {
        const char* what;
        std::vector<std::vector<int>> frames;
        int selected;
        ui::OfferStep step;
    } cases[] = {
        {"the focus starts on the selected choice", {{}, {SDLK_RETURN}}, 1, ui::OfferStep::Start},
        {"down the right column", {{}, {SDLK_DOWN}}, 3, ui::OfferStep::Stay},
        {"left along the row", {{}, {SDLK_DOWN, SDLK_LEFT}}, 2, ui::OfferStep::Stay},
        {"down past the last row to Start, one key a frame",
         {{}, {SDLK_DOWN}, {SDLK_DOWN}, {SDLK_DOWN}, {SDLK_SPACE}},
         5,
         ui::OfferStep::Start},
        {"up from the top row to the close mark",
         {{}, {SDLK_UP}, {SDLK_RETURN}},
         1,
         ui::OfferStep::Cancel},
        {"tab runs through the choices in order",
         {{}, {SDLK_TAB, SDLK_TAB, SDLK_TAB}},
         4,
         ui::OfferStep::Stay},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that the focus one case ends on can't become the starting
        // point of the next.
        platform::Installed<ui::FocusState> fresh;
        ui::OfferView view{1, false};
        EXPECT_EQ(focusFrames(view, c.frames), c.step) << c.what;
        EXPECT_EQ(view.selected, c.selected) << c.what;
    }
}

}  // namespace
