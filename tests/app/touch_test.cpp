// Fingers through SDL's queue and the frame loop's event handling, told frame by frame as
// the input the screens get: one finger is the pointer, a long press or a second finger's tap
// the right button, two moving fingers a pinch and a pan; SDL's made-up events count for
// nothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/events.h"
#include "platform/record.h"
#include "ui/claim_state.h"

namespace {

// Sizes a float divides exactly, so that the places come back whole.
constexpr int kWidth = 1024;
// Dividing by a power of two changes just the exponent: 300 / 512 is 0.5859375, which fits a float
// and multiplies back to exactly 300.
constexpr int kHeight = 512;

// SDL reports a finger's place as a fraction of the window, so the pixel places used in the tests
// are divided here and the event handling has to multiply them back. The default device is an
// arbitrary one that differs from SDL_MOUSE_TOUCHID, the mark of fingers made up from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, double x, double y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = static_cast<float>(x / kWidth);
    e.tfinger.y = static_cast<float>(y / kHeight);
    return e;
}

// This and the next two helpers keep the default device, so ids 1, 2 and 3 are fingers on the same
// surface.
SDL_Event down(SDL_FingerID id, double x, double y) {
    return finger(SDL_FINGERDOWN, id, x, y);
}

SDL_Event move(SDL_FingerID id, double x, double y) {
    return finger(SDL_FINGERMOTION, id, x, y);
}

SDL_Event up(SDL_FingerID id, double x, double y) {
    return finger(SDL_FINGERUP, id, x, y);
}

// The mouse events SDL makes up from a finger, before the finger's own.
SDL_Event mouseFromFinger(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the fields have to be written through the member that fits the
    // type. SDL_TOUCH_MOUSEID in "which" is what tells these events from a real mouse's.
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = SDL_TOUCH_MOUSEID;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = SDL_TOUCH_MOUSEID;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

std::string number(double v) {
    char text[32];
    // Float rounding can leave a tiny remainder or a negative zero where a difference should be 0;
    // both are printed as "0" so that the lines compare as text.
    std::snprintf(text, sizeof text, "%g", std::abs(v) < 1e-9 ? 0.0 : v);
    return text;
}

// One frame's input as a line: the pointer ("away" when it points at nothing), whether it is
// held and how far it moved, then what happened.
std::string describe(const ui::Ctx& ctx) {
    const ui::Input& in = ctx.input;
    std::string out = in.mouseX < -1e6 && in.mouseY < -1e6
                          ? std::string("away")
                          : number(in.mouseX) + "," + number(in.mouseY);
    if (in.mouseDown) out += " down";
    if (in.dx != 0 || in.dy != 0) out += " by " + number(in.dx) + "," + number(in.dy);
    if (in.mousePressed) out += " press";
    // Whether the pointer is taken is not part of ctx but asked at the time of the call, so a
    // frame has to be described before the next one begins with endPointerFrame.
    if (in.mouseReleased) out += ui::pointerTaken() ? " release(no click)" : " release";
    if (in.doubleClick) out += " double";
    if (in.rightPressed) out += " right";
    // A factor of 1 means no zoom. Two decimals are enough to tell the cases apart: 500 / 600
    // prints as 0.83.
    if (in.zoomFactor != 1) {
        char zoom[64];
        std::snprintf(zoom, sizeof zoom, " zoom %.2f at %s,%s", in.zoomFactor,
                      number(in.zoomX).c_str(), number(in.zoomY).c_str());
        out += zoom;
    }
    if (in.panDX != 0 || in.panDY != 0) out += " pan " + number(in.panDX) + "," + number(in.panDY);
    return out;
}

// Events that come at one time; a step without events is a turn of the loop with none.
struct Step {
    // In seconds, and handed to the code under test in place of a clock, so a half-second press
    // takes no real time.
    double at;
    std::vector<SDL_Event> events;
};

// Plays the part of the frame loop around the real event handling. What must outlast a frame, such
// as the fingers that are down, lives in loop, while ctx is made anew for each frame.
class TouchFrames : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }

    // Pushes each step's events onto SDL's queue and gathers frames from it until it is
    // empty, as the frame loop does; one line a frame.
    std::vector<std::string> play(const std::vector<Step>& steps) {
        std::vector<std::string> lines;
        for (const Step& step : steps) {
            // Takes a copy because SDL_PushEvent wants a pointer to a non-const event. It returns
            // 1 when the event was queued, 0 when a filter dropped it and a negative number on
            // failure.
            for (SDL_Event e : step.events) EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
            int frames = 0;
            // The body runs at least once, so a step without events still gives a frame; a long
            // press depends on that, as it comes from time passing alone.
            do {
                lines.push_back(describe(frame(step.at)));
            } while ((held || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) && ++frames < 20);
            EXPECT_LT(frames, 20) << "the queue of the step at " << step.at << " never emptied";
        }
        return lines;
    }

    // One frame, as app/main.cpp gathers it; events are handled at now.
    const ui::Ctx& frame(double now) {
        // Needs the input of the frame before, so it has to come ahead of the line that clears
        // ctx.
        ui::endPointerFrame(ctx.input);
        ctx = ui::Ctx{};
        ui::Input& in = ctx.input;
        events.start();
        SDL_Event e;
        while (next(&e)) {
            // An event that does not fit this frame has already been polled, so it is kept and
            // opens the next one. That is how a press and release pushed together become two
            // frames: "down press", then "release".
            if (!events.takes(e)) {
                held = e;
                break;
            }
            app::handleEvent(e, now, window, in, settings, loop);
        }
        // The pointer and the button are copied after all events, so several moves in one frame
        // add up to one: 100 to 130 to 160 gives a single dx of 60.
        in.mouseDown = loop.leftDown;
        in.mouseX = loop.pointerX;
        in.mouseY = loop.pointerY;
        in.dx = in.mouseX - lastX;
        in.dy = in.mouseY - lastY;
        lastX = in.mouseX;
        lastY = in.mouseY;
        // Has to follow the lines above, since it corrects what they set. A first press at 100,200
        // gives a dx of 100 and a dy of 200 from the old place, yet the expected line shows no
        // move. It also runs without events, which lets a long press come due.
        loop.touch.endFrame(now, ctx);
        return ctx;
    }

    bool next(SDL_Event* e) {
        // The held event is older than anything still queued, so it goes first to keep the order.
        if (held) {
            *e = *held;
            held.reset();
            return true;
        }
        return SDL_PollEvent(e) != 0;
    }

    // The size has to match the one finger() divides by, or a finger put at 100,200 would come
    // back somewhere else.
    app::WindowState window{SDL_WINDOW_SHOWN, 0, 0, kWidth, kHeight};
    platform::Installed<ui::ClaimState> claims;
    ui::Ctx ctx;
    store::Settings settings;
    app::LoopEvents loop;
    app::FrameEvents events;
    std::optional<SDL_Event> held;
    // Where the pointer was in the frame before, from which dx and dy are worked out.
    double lastX = 0;
    double lastY = 0;
};

TEST_F(TouchFrames, FramesOfFingers) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // One line for each frame, not for each step: the third finger's move and lift share a
        // step but give two lines, so that case has five steps and six lines.
        std::vector<std::string> frames;
    };
    // In the spreading case the fingers go from 200 apart to 400, a zoom of 2.00 about 500. Moving
    // one to 900 makes 600, so 1.50, and shifts the midpoint to 600, a pan of 100. Closing to 500
    // gives 0.83 about the same midpoint, with no pan. The limits show in pairs: 0.49 s is no long
    // press but 0.5 s is, and a move of 6,4 still counts as holding still while 12,0 does not.
    const Case cases[] = {
        {"one finger drags; its press is no move from where the pointer was",
         {{0, {down(1, 100, 200)}},
          {0.1, {move(1, 130, 200), move(1, 160, 210)}},
          {0.2, {up(1, 160, 210)}}},
         {"100,200 down press", "160,210 down by 60,10", "160,210 release"}},
        {"a press and its release in one slow frame keep frames of their own",
         {{0, {down(1, 100, 200), up(1, 100, 200)}}},
         {"100,200 down press", "100,200 release"}},
        {"two quick taps are a double click",
         {{0, {down(1, 100, 200)}},
          {0.05, {up(1, 100, 200)}},
          {0.2, {down(1, 104, 202)}},
          {0.25, {up(1, 104, 202)}}},
         {"100,200 down press", "100,200 release", "104,202 down press", "104,202 release double"}},
        {"a finger held still half a second presses the right button, once",
         {{0, {down(1, 300, 300)}}, {0.49, {}}, {0.5, {}}, {0.8, {}}, {0.9, {up(1, 300, 300)}}},
         {"300,300 down press", "300,300 down", "300,300 down right", "300,300 down",
          "300,300 release"}},
        {"wandering a few units still holds still",
         {{0, {down(1, 300, 300)}}, {0.2, {move(1, 306, 304)}}, {0.5, {}}},
         {"300,300 down press", "306,304 down by 6,4", "306,304 down right"}},
        {"a finger that wandered off is no long press, even back where it came down",
         {{0, {down(1, 300, 300)}},
          {0.1, {move(1, 312, 300)}},
          {0.2, {move(1, 300, 300)}},
          {0.6, {}}},
         {"300,300 down press", "312,300 down by 12,0", "300,300 down by -12,0", "300,300 down"}},
        {"a second finger's tap presses the right button where the first one is, which goes on",
         {{0, {down(1, 300, 300)}},
          {0.1, {down(2, 500, 300)}},
          {0.2, {up(2, 502, 300)}},
          {0.3, {move(1, 340, 300)}},
          {0.7, {up(1, 340, 300)}}},
         {"300,300 down press", "300,300 down", "300,300 down right", "340,300 down by 40,0",
          "340,300 release"}},
        {"a second finger held too long is no tap, and the first one waits for no long press",
         {{0, {down(1, 300, 300)}}, {0.1, {down(2, 500, 300)}}, {0.6, {up(2, 500, 300)}}},
         {"300,300 down press", "300,300 down", "300,300 down"}},
        {"two fingers spreading let go of the pointer and zoom about their midpoint",
         {{0, {down(1, 400, 300)}},
          {0.05, {down(2, 600, 300)}},
          {0.1, {move(1, 300, 300), move(2, 700, 300)}},
          {0.15, {move(2, 900, 300)}},
          {0.2, {move(1, 350, 300), move(2, 850, 300)}},
          {0.25, {up(1, 350, 300)}},
          {0.3, {up(2, 850, 300)}}},
         {"400,300 down press", "400,300 down", "400,300 release(no click) zoom 2.00 at 500,300",
          "400,300 zoom 1.50 at 600,300 pan 100,0", "400,300 zoom 0.83 at 600,300", "400,300",
          "away"}},
        {"two fingers moving together pan",
         {{0, {down(1, 400, 300)}},
          {0.05, {down(2, 600, 300)}},
          {0.1, {move(1, 450, 320), move(2, 650, 320)}},
          {0.15, {move(1, 460, 330), move(2, 660, 330)}}},
         {"400,300 down press", "400,300 down", "400,300 release(no click) pan 50,20",
          "400,300 pan 10,10"}},
        {"after a pinch the finger left does nothing until all have lifted",
         {{0, {down(1, 400, 300)}},
          {0.05, {down(2, 600, 300)}},
          {0.1, {move(2, 700, 300)}},
          {0.15, {up(2, 700, 300)}},
          {0.2, {move(1, 200, 300)}},
          {1.0, {}},
          {1.1, {up(1, 200, 300)}},
          {1.2, {down(1, 250, 250)}}},
         {"400,300 down press", "400,300 down",
          "400,300 release(no click) zoom 1.50 at 550,300 pan 50,0", "400,300", "400,300",
          "400,300", "away", "250,250 down press"}},
        {"a third finger changes nothing, and the second one's tap still counts",
         {{0, {down(1, 400, 300)}},
          {0.05, {down(2, 600, 300)}},
          {0.1, {down(3, 800, 300)}},
          {0.15, {move(3, 900, 400), up(3, 900, 400)}},
          {0.2, {up(2, 600, 300)}}},
         {"400,300 down press", "400,300 down", "400,300 down", "400,300 down", "400,300 down",
          "400,300 down right"}},
        {"the mouse SDL makes up from a finger is dropped, and splits no frame",
         {{0,
           {mouseFromFinger(SDL_MOUSEMOTION, 100, 200),
            mouseFromFinger(SDL_MOUSEBUTTONDOWN, 100, 200), down(1, 100, 200)}},
          {0.1, {mouseFromFinger(SDL_MOUSEMOTION, 150, 200), move(1, 150, 200)}},
          {0.2, {mouseFromFinger(SDL_MOUSEBUTTONUP, 150, 200), up(1, 150, 200)}},
          {0.3, {mouseFromFinger(SDL_MOUSEBUTTONDOWN, 10, 10)}}},
         {"100,200 down press", "150,200 down by 50,0", "150,200 release", "away"}},
        {"a finger held that comes down again lifted unseen, and starts afresh",
         {{0, {down(1, 100, 200)}},
          {0.1, {down(2, 300, 200)}},
          {1, {down(1, 500, 300)}},
          {1.1, {down(2, 600, 300)}},
          {1.2, {up(2, 600, 300)}}},
         {"100,200 down press", "100,200 down", "500,300 down press", "500,300 down",
          "500,300 down right"}},
        {"fingers SDL makes up from the mouse are dropped",
         {{0, {finger(SDL_FINGERDOWN, 1, 100, 200, SDL_MOUSE_TOUCHID)}}},
         {"0,0"}},
    };
    for (const Case& c : cases) {
        // Several cases end with a finger still down, which would count as a first finger in the
        // next case without a fresh state.
        loop = app::LoopEvents{};
        // Otherwise the first frame would measure its move from the previous case's pointer: the
        // last case expects a bare "0,0", but would show a move of -500,-300.
        lastX = lastY = 0;
        EXPECT_EQ(play(c.steps), c.frames) << c.name;
    }
}

// The frame loop sleeps while nothing changes; a finger waiting to become a long press is
// woken for at the time it does.
TEST_F(TouchFrames, ALongPressIsWokenForWhileAFingerWaits) {
    const double never = std::numeric_limits<double>::infinity();
    // With no finger down there is nothing to wake for, told as infinity so that it never wins as
    // the shortest wait.
    EXPECT_EQ(loop.touch.untilLongPress(0), never);
    play({{10, {down(1, 300, 300)}}});
    // The finger came down at 10, so 0.2 s of the wait have passed. The tolerance is for 10.2,
    // which has no exact binary form.
    EXPECT_NEAR(loop.touch.untilLongPress(10.2), app::kLongPressSeconds - 0.2, 1e-9);
    play({{10.5, {}}});
    EXPECT_EQ(loop.touch.untilLongPress(10.5), never) << "the long press came";
    // Lifting and pressing again starts a new wait at 12, which the second finger calls off at
    // 12.1.
    play({{11, {up(1, 300, 300)}}, {12, {down(1, 300, 300)}}, {12.1, {down(2, 400, 300)}}});
    EXPECT_EQ(loop.touch.untilLongPress(12.1), never) << "two fingers are no long press";
}

// The mouse's own state is followed again once it moves: the pointer is no finger any more.
TEST_F(TouchFrames, TheMouseTakesThePointerBack) {
    play({{0, {down(1, 300, 300), up(1, 300, 300)}}});
    // The finger has lifted, but the pointer still counts as a finger's until a real mouse event
    // comes.
    EXPECT_TRUE(loop.touch.pointing());
    ui::Ctx after;
    loop.touch.endFrame(1, after);
    // Even an empty frame is marked as touch while that lasts.
    EXPECT_TRUE(after.input.touch);
    SDL_Event motion{};
    // "which" stays 0 and so differs from SDL_TOUCH_MOUSEID; with that id the motion would be
    // dropped as made up from a finger.
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 20;
    motion.motion.y = 30;
    play({{1, {motion}}});
    EXPECT_FALSE(loop.touch.pointing());
    EXPECT_EQ(loop.pointerX, 20);
}

}  // namespace
