// A virtual controller in SDL, driven through the loop's event handling into the frame's
// input: hot-plugging, the mapping SDL gives a controller, buttons and the stick.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "app/events.h"
#include "app/gamepad.h"
#include "store/settings.h"

namespace {

class VirtualPad : public ::testing::Test {
  protected:
    void SetUp() override {
        // As the game has it: the loop reads the pads, not SDL's pump of events.
        SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(device);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // The pad closes what it opened while SDL still runs.
        pad.reset();
        if (joystick != nullptr) SDL_JoystickClose(joystick);
        SDL_Quit();
    }

    // One turn of the loop: the events so far into a fresh frame's input, as the loop
    // handles them, then the pad's step.
    void frame() {
        in = ui::Input{};
        frames.start();
        pad->poll();
        SDL_Event e;
        while (next(&e)) {
            if (!frames.takes(e)) {
                held = e;
                break;
            }
            const double at = e.common.timestamp / 1000.0;
            if (!pad->handle(e, at, in, loop)) {
                app::handleEvent(e, at, app::WindowState{}, in, settings, loop);
            }
        }
        // The loop reads the mouse's buttons after the events: no mouse here, so none is down.
        loop.leftDown = false;
        now += 0.02;
        pad->step(now, false, 800, 600, in, loop);
    }
    bool next(SDL_Event* e) {
        if (!held) return SDL_PollEvent(e) != 0;
        *e = *held;
        held.reset();
        return true;
    }
    // Runs frames until done says so, for five seconds at most.
    bool until(const std::function<bool()>& done) {
        const Uint64 end = SDL_GetTicks64() + 5000;
        while (SDL_GetTicks64() < end) {
            frame();
            if (done()) return true;
            SDL_Delay(2);
        }
        return false;
    }

    int device = -1;
    SDL_Joystick* joystick = nullptr;
    std::optional<app::Gamepad> pad{std::in_place};
    app::FrameEvents frames;
    std::optional<SDL_Event> held;
    ui::Input in;
    store::Settings settings;
    app::LoopEvents loop;
    double now = 1;
};

TEST_F(VirtualPad, PluggedInButtonsAndStickReachTheInput) {
    EXPECT_EQ(pad->longestWaitMs(100), 100) << "with no pad, the loop sleeps as it would";
    ASSERT_TRUE(until([&] { return pad->connected() == 1; })) << "the pad opened on arrival";
    EXPECT_LT(pad->longestWaitMs(100), 20) << "a sleeping loop reads the pad in time";

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
    ASSERT_TRUE(until([&] { return in.hasKey(SDLK_ESCAPE); })) << "B as Escape";
    EXPECT_TRUE(in.padInUse);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, SDL_RELEASED);

    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    ASSERT_TRUE(until([&] { return loop.pointerX > 100; })) << "the stick moving the pointer";
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    ASSERT_TRUE(until([&] { return !pad->moving(); })) << "the stick at rest";
    const double x = loop.pointerX;

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    ASSERT_TRUE(until([&] { return in.mousePressed; })) << "A pressing the left button";
    EXPECT_TRUE(loop.leftDown);
    EXPECT_EQ(loop.pointerX, x);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    ASSERT_TRUE(until([&] { return in.mouseReleased; })) << "A letting go";
    EXPECT_FALSE(loop.leftDown);

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_X, SDL_PRESSED);
    ASSERT_TRUE(until([&] { return in.hasKey(SDLK_UP); })) << "the D-pad as arrows";

    // The shoulders step through pieces and pages, no longer the wheel.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_PRESSED);
    ASSERT_TRUE(until([&] { return in.hasKey(SDLK_PAGEDOWN); })) << "RB as Page Down";
    EXPECT_EQ(in.wheel, 0);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_PRESSED);
    ASSERT_TRUE(until([&] { return in.hasKey(SDLK_PAGEUP); })) << "LB as Page Up";
    EXPECT_EQ(in.wheel, 0);

    SDL_JoystickClose(joystick);
    joystick = nullptr;
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    ASSERT_TRUE(until([&] { return pad->connected() == 0; })) << "the pad closed when it left";
    EXPECT_EQ(pad->longestWaitMs(100), 100);
}

}  // namespace
