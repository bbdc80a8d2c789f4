/*
 * Checks who a mouse press belongs to and when its release counts as a click. The tests build a
 * Ctx with the mouse fields of one frame and hand it to the claim calls in drawing order, so the
 * first control under a press gets it. The owner lives in the installed ClaimState rather than in
 * the Ctx, which lets a press and its release come from two separate contexts. Between those two
 * frames endPointerFrame must run, as it closes the frame that the claims were made in.
 */
#include "ui/claim.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/record.h"
#include "ui/claim_state.h"

namespace {

// The card spans x 100 to 300 and its neighbour x 400 to 600, both y 100 to 200. So (150, 150)
// hits only the card, (450, 150) only the neighbour and (50, 50) neither.
const ui::Rect kCard{100, 100, 200, 100};
const ui::Rect kBeside{400, 100, 200, 100};
constexpr ui::ClaimId kFirst = 11;
constexpr ui::ClaimId kSecond = 12;

ui::Ctx ctxAt(double x, double y) {
    ui::Ctx ctx;
    ctx.width = 1280;
    ctx.height = 800;
    ctx.input.mouseX = x;
    ctx.input.mouseY = y;
    return ctx;
}

// Frames as letters over one card: p a press, r a release, c both in one frame, d both as a
// double click's second half, x a change of what shows, y the card replaced by another under
// the pointer. Answers one digit per release: 1 when it was a click on the card.
std::string clicksOnTheCard(const std::string& frames) {
    // Installed anew per string, so that a press left open at the end of one case cannot own the
    // release of the next.
    platform::Installed<ui::ClaimState> fresh;
    ui::ClaimId card = kFirst;
    std::string counted;
    for (char f : frames) {
        if (f == 'x') {
            // A change is no frame of its own: it falls between two frames, without claims or
            // endPointerFrame.
            ui::pointerContentChanged();
            continue;
        }
        if (f == 'y') {
            // Only the id changes; rectangle and pointer stay, so a stale press can be told apart
            // by its id alone.
            card = kSecond;
            continue;
        }
        ui::Ctx ctx = ctxAt(150, 150);
        ui::Input& in = ctx.input;
        in.mousePressed = f == 'p' || f == 'c' || f == 'd';
        // For c and d the button is already up again when the frame is handled, so mouseDown stays
        // false although mousePressed is set.
        in.mouseDown = f == 'p';
        in.mouseReleased = f != 'p';
        in.doubleClick = f == 'd';
        const bool clicked = ui::claimClick(ctx, card, kCard);
        // Frames without a release add no digit: "pxpr" answers "1", not two digits.
        if (in.mouseReleased) counted += clicked ? '1' : '0';
        ui::endPointerFrame(in);
    }
    return counted;
}

TEST(Claim, AReleaseIsAClickOnlyOnTheControlItsPressBeganOn) {
    struct Case {
        const char* what;
        const char* frames;
        const char* counted;
    } cases[] = {
        {"a click", "c", "1"},
        {"a press and its release frames apart", "pr", "1"},
        {"a release without its press", "r", "0"},
        {"a second release of one press", "cr", "10"},
        {"a press before the change", "pxr", "0"},
        {"a press after the change", "pxpr", "1"},
        {"a press on the card replaced since", "pyr", "0"},
        {"a press on the card that replaced it", "pypr", "1"},
        {"the second half of the double click that made the change", "cxd", "10"},
        {"the second half of a double click on the card that replaced it", "cyd", "10"},
        {"a double click begun after the change", "cxcd", "111"},
        {"a double click's second half with no change", "cd", "11"},
        {"a click after a refused second half", "cxdc", "101"},
    };
    // In "cxd" the d is refused because its double click began before the change; in "cxcd" the c
    // after the change begins a new one, so its d counts.
    for (const Case& c : cases) EXPECT_EQ(clicksOnTheCard(c.frames), c.counted) << c.what;
}

TEST(Claim, TheFirstControlUnderThePressOwnsItsRelease) {
    platform::Installed<ui::ClaimState> fresh;
    ui::Ctx press = ctxAt(150, 150);
    press.input.mousePressed = press.input.mouseDown = true;
    // False only because nothing was released yet; the call still claims the press, as ownsPointer
    // shows below.
    EXPECT_FALSE(ui::claimClick(press, kFirst, kCard));
    EXPECT_FALSE(ui::claimPress(press, kSecond, kCard)) << "taken by the first";
    EXPECT_TRUE(ui::ownsPointer(kFirst));
    EXPECT_TRUE(ui::pointerTaken());
    ui::endPointerFrame(press.input);

    // Dragged over the other control and let go there: a click on neither.
    ui::Ctx release = ctxAt(450, 150);
    release.input.mouseReleased = true;
    // The second control is under the pointer but does not own the press; the first owns it but
    // ends at x 300, short of the pointer at 450.
    EXPECT_FALSE(ui::claimClick(release, kSecond, kBeside));
    EXPECT_FALSE(ui::claimClick(release, kFirst, kCard));
    ui::endPointerFrame(release.input);
    EXPECT_FALSE(ui::pointerTaken());

    // A press beside every control belongs to none, nor does its release.
    ui::Ctx away = ctxAt(50, 50);
    away.input.mousePressed = away.input.mouseReleased = true;
    EXPECT_FALSE(ui::claimClick(away, kFirst, kCard));
    EXPECT_FALSE(ui::pointerTaken());
}

TEST(Claim, RightClickIgnoresTheLeftButtonsOwner) {
    platform::Installed<ui::ClaimState> fresh;
    ui::Ctx ctx = ctxAt(150, 150);
    ctx.input.mousePressed = ctx.input.mouseReleased = true;
    ctx.input.rightPressed = true;
    ASSERT_TRUE(ui::claimClick(ctx, kFirst, kCard));
    // Asked twice on purpose: the answer does not use the right press up, and the left button's
    // claim by kFirst does not block it.
    EXPECT_TRUE(ctx.takeRightClick(kCard));
    EXPECT_TRUE(ctx.takeRightClick(kCard));
    EXPECT_FALSE(ctx.takeRightClick(kBeside));
}

TEST(Claim, ADragTakenOverOrAPressDroppedIsNoClick) {
    for (const bool dropped : {false, true}) {
        platform::Installed<ui::ClaimState> fresh;
        ui::Ctx press = ctxAt(150, 150);
        press.input.mousePressed = press.input.mouseDown = true;
        EXPECT_FALSE(ui::claimClick(press, kFirst, kCard));
        ui::endPointerFrame(press.input);
        ui::Ctx release = ctxAt(150, 150);
        release.input.mouseReleased = true;
        // Both ways leave the pointer taken, so the release is refused to kFirst; only taking over
        // makes kSecond the owner.
        if (dropped) {
            ui::dropPointer();
        } else {
            ui::takeOverPointer(kSecond);
        }
        EXPECT_TRUE(ui::pointerTaken()) << dropped;
        EXPECT_FALSE(ui::claimClick(release, kFirst, kCard)) << dropped;
        EXPECT_EQ(ui::ownsPointer(kSecond), !dropped);
    }
}

TEST(Claim, ALayerTakesThePressItsControlsLeave) {
    platform::Installed<ui::ClaimState> fresh;
    ui::Ctx ctx = ctxAt(50, 50);
    ctx.input.mousePressed = ctx.input.mouseDown = true;
    {
        // The press at (50, 50) misses kCard, yet it is taken once the block has closed the layer.
        // That is why kSecond is refused afterwards although its rectangle holds the point.
        ui::Layer layer(ctx);
        EXPECT_EQ(ui::claimLayer(), 1);
        EXPECT_FALSE(ui::claimPress(ctx, kFirst, kCard));
    }
    EXPECT_EQ(ui::claimLayer(), 0);
    EXPECT_TRUE(ui::pointerTaken());
    EXPECT_FALSE(ui::claimPress(ctx, kSecond, {0, 0, 100, 100})) << "drawn after the dialog";
}

TEST(Claim, AShieldHidesTheInputFromWhatIsDrawnBeneathIt) {
    for (const ui::Shielded what : {ui::Shielded::Everything, ui::Shielded::Pointer}) {
        platform::Installed<ui::ClaimState> fresh;
        ui::Ctx ctx = ctxAt(150, 150);
        ctx.input.mousePressed = ctx.input.mouseDown = true;
        ctx.input.keys = {27};
        ctx.input.wheel = 1;
        {
            // The shield blanks ctx.input itself and puts it back at the end of the block, where
            // key 27 and the press are found again.
            ui::InputShield shield(ctx, true, what);
            EXPECT_FALSE(ui::pointerReaches());
            EXPECT_EQ(ui::keysReach(), what == ui::Shielded::Pointer);
            EXPECT_FALSE(ctx.hover(kCard));
            EXPECT_FALSE(ctx.input.mousePressed);
            EXPECT_TRUE(ctx.input.keys.empty());
            EXPECT_EQ(ctx.input.wheel, 0);
            // The rectangle reaches from -2e9 to 2e9 both ways, so the claim cannot fail merely
            // for missing the pointer.
            EXPECT_FALSE(ui::claimPress(ctx, kFirst, {-2e9, -2e9, 4e9, 4e9}));
        }
        EXPECT_TRUE(ui::pointerReaches());
        EXPECT_TRUE(ui::keysReach());
        EXPECT_TRUE(ctx.input.hasKey(27));
        EXPECT_TRUE(ui::claimPress(ctx, kFirst, kCard)) << "the press is still to be had";
        {
            ui::InputShield idle(ctx, false, what);
            EXPECT_TRUE(ui::pointerReaches());
            EXPECT_TRUE(ctx.input.mousePressed);
        }
    }
}

}  // namespace
