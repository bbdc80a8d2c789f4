/*
 * Tests how a game controller stands in for the mouse and keyboard. The StickVelocity tests check
 * the pure function from deflection, hold time and target to pointer speed. The Pad tests run
 * app::Gamepad as the loop does: handle() takes the events of a frame, then step() advances time
 * and writes the pointer and the held button into the loop state. Input is renewed between frames,
 * whereas the pad keeps its buttons, pointer and repeat times, and many checks rest on that
 * difference.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/events.h"
#include "app/gamepad.h"

namespace {

// The largest value of SDL's signed 16-bit axis; its negative is a valid full deflection the other
// way.
constexpr int kFull = 32767;

double speedOf(const app::PointerVelocity& v) {
    return std::hypot(v.x, v.y);
}

TEST(StickVelocity, RestsInsideTheDeadZone) {
    struct Case {
        int ax;
        int ay;
        bool moves;
    };
    // The dead zone is a circle, so the length of the deflection counts and not each axis: 5600 on
    // both axes is about 7920 and rests, 6000 on both is about 8485 and moves.
    const Case cases[] = {
        {0, 0, false},
        {app::kStickDeadZone, 0, false},
        {0, -app::kStickDeadZone, false},
        {5600, 5600, false},  // diagonal, still inside the circle
        {app::kStickDeadZone + 400, 0, true},
        {6000, 6000, true},  // each axis inside, together out
        {-kFull, 0, true},
    };
    for (const Case& c : cases) {
        const double speed = speedOf(app::stickVelocity(c.ax, c.ay, 1.0, false));
        EXPECT_EQ(speed > 0, c.moves) << c.ax << ", " << c.ay;
    }
}

TEST(StickVelocity, FollowsTheStickAndSpeedsUpWithDeflectionAndTime) {
    const app::PointerVelocity left = app::stickVelocity(-kFull, 0, 0, false);
    EXPECT_LT(left.x, 0);
    EXPECT_EQ(left.y, 0);
    // SDL's vertical axis grows downwards as window coordinates do, so a positive deflection moves
    // the pointer down without a change of sign.
    const app::PointerVelocity down = app::stickVelocity(0, kFull, 0, false);
    EXPECT_GT(down.y, 0);
    EXPECT_NEAR(speedOf(left), speedOf(down), 1e-9);

    // Ends up as the speed at full deflection, against which the small deflection below is
    // measured.
    double last = 0;
    for (int ax : {10000, 16000, 24000, kFull}) {
        const double speed = speedOf(app::stickVelocity(ax, 0, 0, false));
        EXPECT_GT(speed, last) << "deflection " << ax;
        last = speed;
    }
    // A small deflection creeps for aiming, a tenth of a full one or less.
    EXPECT_LT(speedOf(app::stickVelocity(12000, 0, 0, false)), 0.1 * last);

    // The third argument is how long the stick has been held. The speed grows from 0 to 0.5 s and
    // on to 5 s, but 50 s gives exactly the speed of 5 s, so the boost must be capped by then.
    const double fresh = speedOf(app::stickVelocity(kFull, 0, 0, false));
    const double held = speedOf(app::stickVelocity(kFull, 0, 0.5, false));
    const double long_ = speedOf(app::stickVelocity(kFull, 0, 5, false));
    EXPECT_GT(held, fresh);
    EXPECT_GT(long_, held);
    EXPECT_EQ(long_, speedOf(app::stickVelocity(kFull, 0, 50, false))) << "the boost has a top";
    EXPECT_LT(speedOf(app::stickVelocity(kFull, 0, 5, true)), 0.5 * long_)
        << "over a target the pointer slows down";
}

SDL_Event padButton(SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(b);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

SDL_Event padAxis(SDL_GameControllerAxis a, int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(a);
    e.caxis.value = static_cast<Sint16>(value);
    return e;
}

// The pad outlives the frames of a test while `in` is replaced, so a button held across frames has
// to be remembered by the pad itself.
class Pad : public ::testing::Test {
  protected:
    void SetUp() override {
        loop.pointerX = 300;
        loop.pointerY = 200;
    }
    // Starts a frame as the loop does: fresh input, the mouse where it was.
    void nextFrame() {
        in = ui::Input{};
        // Stands for the mouse's own button, which is up; step() has to set the flag again in each
        // frame while A is held.
        loop.leftDown = false;
        loop.pointerX = mouseX;
        loop.pointerY = mouseY;
    }
    // The result tells whether the pad took the event; false leaves it to the loop's other
    // handling.
    bool feed(const SDL_Event& e, double now = 1.0) { return pad.handle(e, now, in, loop); }
    // The window is 800 by 600, which bounds the pointer.
    void step(double now, bool onTarget = false) { pad.step(now, onTarget, 800, 600, in, loop); }

    app::Gamepad pad;
    ui::Input in;
    app::LoopEvents loop;
    double mouseX = 300;
    double mouseY = 200;
};

TEST_F(Pad, ButtonsBecomeTheInputTheScreensTake) {
    // A key of 0 means that the button queues none.
    struct Case {
        SDL_GameControllerButton button;
        bool mousePressed;
        bool rightPressed;
        double wheel;
        int key;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, true, false, 0, 0},
        {SDL_CONTROLLER_BUTTON_B, false, false, 0, SDLK_ESCAPE},
        {SDL_CONTROLLER_BUTTON_X, false, true, 0, 0},
        {SDL_CONTROLLER_BUTTON_START, false, false, 0, SDLK_p},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false, false, 0, SDLK_PAGEUP},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false, false, 0, SDLK_PAGEDOWN},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, false, false, 0, SDLK_UP},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, false, false, 0, SDLK_DOWN},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, false, false, 0, SDLK_LEFT},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false, false, 0, SDLK_RIGHT},
    };
    for (const Case& c : cases) {
        // A pad of its own for each button, so that inUse() is set by this press and not by an
        // earlier one.
        app::Gamepad fresh;
        in = ui::Input{};
        EXPECT_TRUE(fresh.handle(padButton(c.button, true), 1.0, in, loop));
        EXPECT_EQ(in.mousePressed, c.mousePressed) << c.button;
        EXPECT_EQ(in.rightPressed, c.rightPressed) << c.button;
        EXPECT_EQ(in.wheel, c.wheel) << c.button;
        EXPECT_EQ(in.keys.size(), c.key != 0 ? 1u : 0u) << c.button;
        // The size check above does not end the test when it fails, so an empty queue must not be
        // indexed.
        if (c.key != 0 && !in.keys.empty()) {
            EXPECT_EQ(in.keys[0], c.key) << c.button;
        }
        EXPECT_TRUE(fresh.inUse()) << c.button;
        fresh.handle(padButton(c.button, false), 1.1, in, loop);
    }
}

TEST_F(Pad, AClicksAndDragsAtThePadsPointer) {
    feed(padButton(SDL_CONTROLLER_BUTTON_A, true));
    step(1.0);
    EXPECT_TRUE(in.mousePressed);
    EXPECT_TRUE(loop.leftDown);
    EXPECT_TRUE(in.padInUse);
    EXPECT_EQ(loop.pointerX, 300) << "the pad's pointer starts where the mouse left it";
    EXPECT_EQ(loop.pointerY, 200);

    // Held while the stick moves: a drag, the mouse's own button up all along.
    nextFrame();
    feed(padAxis(SDL_CONTROLLER_AXIS_LEFTX, kFull));
    step(1.02);
    // nextFrame() puts the loop's pointer back to the mouse's 300 each time, so passing 330 shows
    // that the pad adds up its own position. The press is reported only in the frame of its event,
    // while leftDown stays set through the drag.
    for (int i = 1; i <= 10; ++i) {
        nextFrame();
        step(1.02 + i * 0.02);
        EXPECT_TRUE(loop.leftDown);
        EXPECT_FALSE(in.mousePressed);
    }
    EXPECT_GT(loop.pointerX, 330);
    EXPECT_EQ(loop.pointerY, 200);

    nextFrame();
    feed(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0));
    // The first of two releases: this one is at 1.5 s and the next at 1.7 s, a gap of 0.2 s that
    // counts as a double click. Nothing came shortly before this one, so it is a single click.
    feed(padButton(SDL_CONTROLLER_BUTTON_A, false), 1.5);
    step(1.3);
    EXPECT_TRUE(in.mouseReleased);
    EXPECT_FALSE(loop.leftDown);
    EXPECT_FALSE(in.doubleClick);

    nextFrame();
    feed(padButton(SDL_CONTROLLER_BUTTON_A, true), 1.6);
    feed(padButton(SDL_CONTROLLER_BUTTON_A, false), 1.7);
    EXPECT_TRUE(in.doubleClick) << "two quick releases of A";
}

TEST_F(Pad, APressOrReleaseDoesNotMoveThePointerInItsFrame) {
    feed(padAxis(SDL_CONTROLLER_AXIS_LEFTY, kFull));
    // The first step only sets the pad's clock going; the pointer moves from the second one on.
    step(1.0);
    step(1.02);
    const double y = loop.pointerY;
    EXPECT_GT(y, 200);
    nextFrame();
    // The stick is still pushed here. A click has to land where the player saw the pointer, so the
    // motion pauses for this frame and goes on in the next.
    feed(padButton(SDL_CONTROLLER_BUTTON_A, true));
    step(1.04);
    EXPECT_EQ(loop.pointerY, y);
    nextFrame();
    step(1.06);
    EXPECT_GT(loop.pointerY, y);
}

TEST_F(Pad, ThePointerStaysInTheWindowAndSlowsOverTargets) {
    feed(padAxis(SDL_CONTROLLER_AXIS_LEFTX, -kFull));
    // Ten seconds at full deflection are far more than the 300 pixels to the left edge need, so
    // the pointer must stop at 0. The run to the right stops at 799, the last pixel of a width of
    // 800.
    for (int i = 0; i < 200; ++i) step(1.0 + i * 0.05);
    EXPECT_EQ(loop.pointerX, 0);
    feed(padAxis(SDL_CONTROLLER_AXIS_LEFTX, kFull));
    for (int i = 0; i < 400; ++i) step(20.0 + i * 0.05);
    EXPECT_EQ(loop.pointerX, 799);

    double moved[2] = {0, 0};
    // Both runs take the same six steps from 1.00 to 1.10 s with a new pad and differ only in
    // whether the pointer is over a target.
    for (int over = 0; over < 2; ++over) {
        app::Gamepad p;
        app::LoopEvents l;
        p.handle(padAxis(SDL_CONTROLLER_AXIS_LEFTX, kFull), 1.0, in, l);
        for (int i = 0; i <= 5; ++i) p.step(1.0 + i * 0.02, over == 1, 800, 600, in, l);
        moved[over] = l.pointerX;
    }
    EXPECT_GT(moved[1], 0);
    EXPECT_LT(moved[1], 0.5 * moved[0]) << "over a target " << moved[1] << " against " << moved[0];
}

TEST_F(Pad, TheStickStartsFromRestAfterTheLoopSlept) {
    step(1.0);
    // The loop slept two seconds; the stick is pushed just before the next turn.
    feed(padAxis(SDL_CONTROLLER_AXIS_LEFTX, kFull));
    // The two seconds since the last step were spent asleep, not pushing, so this step moves
    // nothing. The next one covers only 0.02 s and has to stay below 0.03 * 700 = 21 pixels.
    step(3.0);
    EXPECT_EQ(loop.pointerX, 300);
    step(3.02);
    EXPECT_GT(loop.pointerX, 300);
    EXPECT_LT(loop.pointerX, 300 + 0.03 * 700);
}

TEST_F(Pad, AStalledFrameDoesNotFlingThePointer) {
    feed(padAxis(SDL_CONTROLLER_AXIS_LEFTX, kFull));
    step(1.0);
    step(1.02);
    const double moved = loop.pointerX - 300;
    // Almost eight seconds lie between the last two steps; the time used for the motion must be
    // cut, or the pointer would shoot to the edge.
    step(9.0);
    EXPECT_LT(loop.pointerX - 300 - moved, 200);
}

TEST_F(Pad, ARestingStickLeavesTheMouseItsPointer) {
    // The event is taken, but a stick resting slightly off centre must not count as use, or its
    // drift would take the pointer from the mouse.
    EXPECT_TRUE(feed(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000)));
    step(1.0);
    EXPECT_FALSE(pad.inUse());
    EXPECT_FALSE(in.padInUse);
    EXPECT_FALSE(pad.moving());
}

TEST_F(Pad, TheMouseTakesThePointerBack) {
    feed(padButton(SDL_CONTROLLER_BUTTON_A, true));
    step(1.0);
    ASSERT_TRUE(pad.inUse());
    nextFrame();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // The motion also ends the pad's use. A is still held at this point, yet leftDown is false
    // afterwards, so a drag begun with the pad does not go on under the mouse.
    EXPECT_FALSE(feed(motion)) << "the mouse's event is still the loop's to handle";
    mouseX = 20;
    mouseY = 30;
    nextFrame();
    step(1.1);
    EXPECT_FALSE(pad.inUse());
    EXPECT_FALSE(in.padInUse);
    EXPECT_FALSE(loop.leftDown) << "A let go with the pad";
    EXPECT_EQ(loop.pointerX, 20);
    EXPECT_EQ(loop.pointerY, 30);
}

TEST_F(Pad, YHoldsThePreview) {
    feed(padButton(SDL_CONTROLLER_BUTTON_Y, true));
    // Asked of the pad and not read from `in`, which is new in each frame and would lose a held
    // button.
    EXPECT_TRUE(pad.previewHeld());
    nextFrame();
    step(1.5);
    EXPECT_TRUE(pad.previewHeld()) << "held across frames";
    feed(padButton(SDL_CONTROLLER_BUTTON_Y, false));
    EXPECT_FALSE(pad.previewHeld());
}

TEST_F(Pad, TriggersZoomOncePerPull) {
    // A pull counts once until the trigger is let go: 20000 queues the plus, easing off to 12000
    // is no release, so the second full pull adds nothing. Only the return to 0 arms it again. The
    // left trigger works the same way for minus.
    feed(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000));
    feed(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kFull));
    feed(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 12000));  // eased off, not let go
    feed(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kFull));
    feed(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0));
    feed(padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, kFull));
    feed(padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0));
    feed(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kFull));
    const std::vector<int> expected{SDLK_PLUS, SDLK_MINUS, SDLK_PLUS};
    EXPECT_EQ(in.keys, expected);
}

TEST_F(Pad, AHeldDPadRepeatsItsArrow) {
    feed(padButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true));
    step(1.0);
    ASSERT_EQ(in.keys, std::vector<int>{SDLK_DOWN});
    struct Case {
        double at;
        bool repeats;
    };
    // The press at 1.0 queues its arrow at once. The first repeat comes after about 0.4 s, between
    // 1.39 and 1.41, and the following ones 0.1 s apart: 1.45 is too early, 1.52 is late enough.
    const Case cases[] = {{1.2, false}, {1.39, false}, {1.41, true}, {1.45, false}, {1.52, true}};
    for (const Case& c : cases) {
        nextFrame();
        step(c.at);
        EXPECT_EQ(in.hasKey(SDLK_DOWN), c.repeats) << c.at;
    }
    ui::Ctx ctx;
    ctx.time = 1.52;
    pad.finishFrame(ctx);
    // The next repeat is counted from the step that made the last one: 1.52 + 0.1 = 1.62. Without
    // this request a sleeping loop would miss it.
    EXPECT_NEAR(ctx.nextChange, 1.62, 1e-9) << "the loop wakes for the next repeat";

    feed(padButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false));
    nextFrame();
    step(3.0);
    EXPECT_TRUE(in.keys.empty());
}

TEST_F(Pad, AMovingStickKeepsTheLoopDrawing) {
    ui::Ctx ctx;
    ctx.time = 2;
    pad.finishFrame(ctx);
    // A pad at rest asks for no frame, so the loop may sleep until input comes.
    EXPECT_TRUE(std::isinf(ctx.nextChange));
    feed(padAxis(SDL_CONTROLLER_AXIS_LEFTY, -kFull));
    pad.finishFrame(ctx);
    // The current time as the next change means to draw again at once, which keeps the pointer
    // moving although a steady stick sends no further events.
    EXPECT_EQ(ctx.nextChange, 2);
}

TEST_F(Pad, UnpluggedWhileHeldLetsGo) {
    feed(padButton(SDL_CONTROLLER_BUTTON_A, true));
    feed(padButton(SDL_CONTROLLER_BUTTON_Y, true));
    feed(padAxis(SDL_CONTROLLER_AXIS_LEFTX, kFull));
    nextFrame();
    // No release events follow once the controller is gone, so its removal must let go of whatever
    // was held. A gives a proper release, which ends a drag, and the preview and the stick stop
    // too.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 7;
    EXPECT_TRUE(feed(removed));
    step(1.2);
    EXPECT_TRUE(in.mouseReleased);
    EXPECT_FALSE(loop.leftDown);
    EXPECT_FALSE(pad.previewHeld());
    EXPECT_FALSE(pad.moving());
}

TEST_F(Pad, AReleaseWithoutItsPressDoesNotClick) {
    // Such a release can arrive after the mouse took the pointer back while A was still down; the
    // click was given up then and must not be completed now.
    feed(padButton(SDL_CONTROLLER_BUTTON_A, false));
    EXPECT_FALSE(in.mouseReleased);
}

}  // namespace
