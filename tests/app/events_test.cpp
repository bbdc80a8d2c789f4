/*
 * Tests how SDL events turn into input, settings and loop flags, how frame times are averaged into
 * a report, which windows are drawn, and how events are split into frames. The first part feeds
 * hand-built events to app::handleEvent through the Events fixture, whose input, settings and loop
 * state gather results over several feeds until a test resets them. The frame tests use
 * framesOf(), which replays the loop's splitting with one letter per event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/events.h"
#include "app/frame_stats.h"
#include "app/visibility.h"

namespace {

// Zeroing the whole union first leaves the position at 0, 0 and the other fields at known values;
// tests that need a position set it afterwards.
SDL_Event button(Uint32 type, Uint8 which) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    return e;
}

// `repeat` stays 0, which makes this a fresh press; tests of a held key set it themselves.
SDL_Event key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

// `a` and `b` are the event's two data fields: width and height for a size change, x and y for a
// move.
SDL_Event window(Uint8 event, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}

// GoogleTest builds a new fixture for each test, so the settings begin at their defaults and no
// click time or held button is carried over.
class Events : public ::testing::Test {
  protected:
    // The default time is the same for every feed, so a test about double clicks has to pass its
    // own times.
    void feed(const SDL_Event& e, double now = 1.0, uint32_t flags = SDL_WINDOW_SHOWN) {
        app::handleEvent(e, now, app::WindowState{flags, frameLeft, frameTop}, in, settings, loop);
    }
    ui::Input in;
    store::Settings settings;
    app::LoopEvents loop;
    int frameLeft = 0;
    int frameTop = 0;
};

TEST_F(Events, QuickReleasesAreDoubleClicks) {
    // The gaps are 0.2, 0.2 and 0.4 s, so the limit lies between the last two. The third release
    // counts as a double click as well: a double click does not use up the release before it.
    const double times[] = {5.0, 5.2, 5.4, 5.8};
    const bool doubles[] = {false, true, true, false};
    // Only `in` is renewed for each release, so the time of the previous one has to be remembered
    // outside it.
    for (int i = 0; i < 4; ++i) {
        in = ui::Input{};
        feed(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), times[i]);
        EXPECT_TRUE(in.mouseReleased);
        EXPECT_EQ(in.doubleClick, doubles[i]) << "release " << i;
    }
}

TEST_F(Events, FirstReleaseRightAfterStartIsNoDoubleClick) {
    // At time 0.0 a remembered release time that began at zero would look like a click just before
    // this one.
    feed(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), 0.0);
    EXPECT_FALSE(in.doubleClick);
}

TEST_F(Events, ButtonsAndWheel) {
    feed(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    EXPECT_TRUE(in.mousePressed);
    EXPECT_FALSE(in.rightPressed);
    feed(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(in.rightPressed);
    feed(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT));
    // Only the left button's release ends a click; the right button acts on its press.
    EXPECT_FALSE(in.mouseReleased);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    feed(wheel);
    wheel.wheel.y = -3;
    feed(wheel);
    // Wheel steps within a frame add up: 2 and then -3 leave -1.
    EXPECT_EQ(in.wheel, -1.0);
}

TEST_F(Events, F11AndCtrlQAreTakenOtherKeysQueued) {
    // Without Ctrl, Q is an ordinary key and is queued; only the combination further down ends the
    // loop.
    feed(key(SDLK_q));
    feed(key(SDLK_F11));
    EXPECT_TRUE(settings.fullscreen);
    EXPECT_TRUE(loop.saveNow);
    feed(key(SDLK_ESCAPE));
    feed(key(SDLK_F11));
    EXPECT_FALSE(settings.fullscreen);
    EXPECT_TRUE(loop.running);
    // The right Ctrl alone must do, so the modifiers cannot be compared with the left one or with
    // both together.
    feed(key(SDLK_q, KMOD_RCTRL));
    EXPECT_FALSE(loop.running);
    // Neither F11 press nor Ctrl+Q shows up here, so the screens do not see a key that the loop
    // has already acted on.
    EXPECT_EQ(in.keys, (std::vector<int>{SDLK_q, SDLK_ESCAPE}));
}

TEST_F(Events, AHeldKeysRepeatsAreMarkedAndF11TogglesOncePerPress) {
    SDL_Event repeat = key(SDLK_SPACE);
    repeat.key.repeat = 1;
    feed(key(SDLK_SPACE));
    feed(repeat);
    feed(repeat);
    feed(key(SDLK_RIGHT));
    EXPECT_EQ(in.keys, (std::vector<int>{SDLK_SPACE, SDLK_SPACE, SDLK_SPACE, SDLK_RIGHT}));
    // The two lists run in parallel: entry i here tells whether keys[i] came from holding the key.
    EXPECT_EQ(in.keyRepeated, (std::vector<bool>{false, true, true, false}));
    EXPECT_TRUE(in.hasKey(SDLK_SPACE));

    // Here the only entry is a repeat, while the queue above still had the fresh press of Space
    // for hasKey() to find.
    ui::Input onlyRepeats;
    onlyRepeats.keys = {SDLK_ESCAPE};
    onlyRepeats.keyRepeated = {true};
    EXPECT_FALSE(onlyRepeats.hasKey(SDLK_ESCAPE)) << "a repeat counted as a press";

    // One press and three repeats are four events. If each toggled, full screen would end up off
    // again, so an odd number of repeats is what makes the check work.
    feed(key(SDLK_F11));
    SDL_Event heldF11 = key(SDLK_F11);
    heldF11.key.repeat = 1;
    feed(heldF11);
    feed(heldF11);
    feed(heldF11);
    EXPECT_TRUE(settings.fullscreen) << "F11 held toggled full screen with its repeats";
}

TEST_F(Events, QuitEvent) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    feed(e);
    EXPECT_FALSE(loop.running);
}

// The dropped paths come out in order; the event's own strings are freed (the sanitizer build's
// leak check sees one kept).
TEST_F(Events, DroppedFilesAreGatheredInOrder) {
    for (const char* path : {"/home/a/Bilder/Sommer 1.jpg", "/tmp/b.png"}) {
        SDL_Event e{};
        e.type = SDL_DROPFILE;
        // The receiver of an SDL drop event must free its string with SDL_free, so the path has to
        // be SDL's own allocation and not a literal.
        e.drop.file = SDL_strdup(path);
        feed(e);
    }
    // A drop event whose file is null must add no entry, not even an empty one.
    SDL_Event empty{};
    empty.type = SDL_DROPFILE;
    feed(empty);
    EXPECT_EQ(loop.droppedFiles,
              (std::vector<std::string>{"/home/a/Bilder/Sommer 1.jpg", "/tmp/b.png"}));
    EXPECT_TRUE(in.keys.empty());
    EXPECT_FALSE(in.mouseReleased);
}

TEST_F(Events, PlainWindowGeometryIsStored) {
    feed(window(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 700));
    feed(window(SDL_WINDOWEVENT_MOVED, 40, 60));
    EXPECT_EQ(settings.windowW, 1000);
    EXPECT_EQ(settings.windowH, 700);
    EXPECT_EQ(settings.windowX, 40);
    EXPECT_EQ(settings.windowY, 60);
    EXPECT_TRUE(loop.settingsDirty);
}

// The window is created with its frame's corner at the stored position, so the stored
// position is the frame's: the next start puts the window back where it was.
TEST_F(Events, MovedWindowStoresTheCornerOfItsFrame) {
    // The event gives the corner of the content area, so the frame's left and top widths come off:
    // 43 - 3 = 40 and 84 - 24 = 60.
    frameLeft = 3;
    frameTop = 24;
    feed(window(SDL_WINDOWEVENT_MOVED, 43, 84));
    EXPECT_EQ(settings.windowX, 40);
    EXPECT_EQ(settings.windowY, 60);
}

TEST_F(Events, ResizedEventChangesNothing) {
    // SDL sends SIZE_CHANGED ahead of RESIZED, so reacting to both would handle one change twice.
    // 1280 is the default width, still untouched.
    feed(window(SDL_WINDOWEVENT_RESIZED, 1000, 700));
    EXPECT_EQ(settings.windowW, 1280);
    EXPECT_FALSE(loop.settingsDirty);
}

TEST_F(Events, MaximisedOrFullScreenGeometryIsNotStored) {
    // The size and position of the plain window must outlast these states, or leaving them after a
    // restart would restore the wrong geometry. The state is renewed for each flag, so one failure
    // does not spill into the next.
    for (uint32_t flags : {SDL_WINDOW_MAXIMIZED, SDL_WINDOW_MINIMIZED, SDL_WINDOW_FULLSCREEN,
                           SDL_WINDOW_FULLSCREEN_DESKTOP}) {
        store::Settings fresh;
        settings = fresh;
        loop = app::LoopEvents{};
        feed(window(SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1080), 1.0, flags | SDL_WINDOW_SHOWN);
        feed(window(SDL_WINDOWEVENT_MOVED, 0, 0), 1.0, flags | SDL_WINDOW_SHOWN);
        EXPECT_EQ(settings.windowW, 1280) << flags;
        EXPECT_EQ(settings.windowX, -1) << flags;
        EXPECT_FALSE(loop.settingsDirty) << flags;
    }
    // The flags fed here are those of a plain window, so the setting alone has to hold the size
    // back.
    settings.fullscreen = true;
    feed(window(SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1080));
    EXPECT_EQ(settings.windowW, 1280);
}

TEST_F(Events, MaximiseAndRestoreAreStoredEvenInFullScreen) {
    // Full screen blocks the storing of geometry, as the test above shows, but must not block the
    // maximised state.
    settings.fullscreen = true;
    feed(window(SDL_WINDOWEVENT_MAXIMIZED), 1.0, SDL_WINDOW_MAXIMIZED);
    EXPECT_TRUE(settings.maximized);
    EXPECT_TRUE(loop.settingsDirty);
    feed(window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(settings.maximized);
}

TEST(FrameStats, ReportsOncePerSecondWithAverages) {
    // The arguments are CPU seconds, GPU seconds, the frame's end, the copies and the size. Three
    // frames end within 10.0 to 11.0: the CPU average is (2 + 4 + 6) / 3 = 4 ms and the GPU
    // average (10 + 20 + 30) / 3 = 20 ms. The copies are not averaged: 7, 7 and 9 give 9.
    app::FrameStats stats(10.0);
    EXPECT_EQ(stats.addFrame(0.002, 0.010, 10.5, 7, 1280, 800), "");
    EXPECT_EQ(stats.addFrame(0.004, 0.020, 10.999, 7, 1280, 800), "");
    EXPECT_EQ(stats.addFrame(0.006, 0.030, 11.0, 9, 1280, 800),
              "[stats]   3 fps   CPU   4.0 ms   GPU  20.0 ms   9 Kopien  1280x800\n");
    // A new period starts at the report's frame end.
    EXPECT_EQ(stats.addFrame(0.001, 0.001, 11.9, 1, 800, 600), "");
    // Only the two frames since the last report count: (1 + 3) / 2 = 2 ms of GPU time, with
    // nothing left of the first period.
    EXPECT_EQ(stats.addFrame(0.001, 0.003, 12.0, 1, 800, 600),
              "[stats]   2 fps   CPU   1.0 ms   GPU   2.0 ms   1 Kopien  800x600\n");
}

// Without frames to average, the periods of a hidden window still report, at 0 fps and the
// size last drawn.
TEST(FrameStats, TurnsWithoutFramesReportZeroFps) {
    app::FrameStats stats(10.0);
    EXPECT_EQ(stats.addFrame(0.002, 0.010, 10.5, 7, 1280, 800), "");
    EXPECT_EQ(stats.addIdleTurn(10.9), "");
    // The frame drawn at 10.5 is still reported, by a turn that drew nothing; the copies read 0
    // because this turn made none.
    EXPECT_EQ(stats.addIdleTurn(11.0),
              "[stats]   1 fps   CPU   2.0 ms   GPU  10.0 ms   0 Kopien  1280x800\n");
    EXPECT_EQ(stats.addIdleTurn(11.5), "");
    // The period began at the report of 11.0, so 11.5 was too early. With no frame in it the
    // averages must come out as 0.0 rather than a division by zero.
    EXPECT_EQ(stats.addIdleTurn(12.1),
              "[stats]   0 fps   CPU   0.0 ms   GPU   0.0 ms   0 Kopien  1280x800\n");
}

TEST(Visibility, HiddenOrMinimisedWindowsAreNotDrawn) {
    const struct {
        uint32_t flags;
        bool drawn;
    } cases[] = {
        {SDL_WINDOW_SHOWN, true},
        {SDL_WINDOW_SHOWN | SDL_WINDOW_MAXIMIZED, true},
        {SDL_WINDOW_SHOWN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_INPUT_FOCUS, true},
        {SDL_WINDOW_HIDDEN, false},
        {SDL_WINDOW_SHOWN | SDL_WINDOW_MINIMIZED, false},
        {SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_RESIZABLE, false},
    };
    // Either the hidden or the minimised bit is enough to stop drawing; the focus, maximised and
    // full-screen bits do not matter.
    for (const auto& c : cases) EXPECT_EQ(app::windowShowsFrames(c.flags), c.drawn) << c.flags;
}

// Splits a sequence of events into frames the way the loop does: m motion, d press, u release,
// w wheel, k key, A and a a pad's A pressed and let go, X its X pressed; frames are separated
// by "|".
std::string framesOf(const std::string& events) {
    // takes() answers false when the event must wait for the next frame. The same event is then
    // offered again after start(), so it is put off but not lost.
    app::FrameEvents frame;
    frame.start();
    std::string out;
    for (char c : events) {
        SDL_Event e{};
        e.type = c == 'm'               ? SDL_MOUSEMOTION
                 : c == 'd'             ? SDL_MOUSEBUTTONDOWN
                 : c == 'u'             ? SDL_MOUSEBUTTONUP
                 : c == 'w'             ? SDL_MOUSEWHEEL
                 : c == 'A' || c == 'X' ? SDL_CONTROLLERBUTTONDOWN
                 : c == 'a'             ? SDL_CONTROLLERBUTTONUP
                                        : SDL_KEYDOWN;
        // SDL_Event is a union, so this is written for each type. Except for X the value is that
        // of A, which is 0 and leaves the zeroed event unchanged.
        e.cbutton.button = c == 'X' ? SDL_CONTROLLER_BUTTON_X : SDL_CONTROLLER_BUTTON_A;
        if (!frame.takes(e)) {
            out += '|';
            frame.start();
            EXPECT_TRUE(frame.takes(e)) << "an event always starts a frame";
        }
        out += c;
    }
    return out;
}

TEST(FrameEvents, EveryPressAndReleaseHasAFrameOfItsOwn) {
    struct Case {
        const char* events;
        const char* frames;
    };
    // In "mAXk" the motion fills the first frame, A is refused there and opens the second, and X
    // and the key join it. In "mmdmmu" the press cannot join the motion before it, nor the later
    // motion the press, so a drag begins only in a frame after its press.
    const Case cases[] = {
        {"du", "d|u"},                                 // a click within one slow frame
        {"mmdmmu", "mm|d|mm|u"},                       // motion before a press is no drag
        {"dudu", "d|u|d|u"},                           // a double click keeps its four steps
        {"umm", "u|mm"},                               // a release is at its own position
        {"kdk", "kdk"},                                // keys go along with any frame
        {"wmwm", "wmwm"},                              // wheel and motion share frames
        {"mwd", "mw|d"},         {"AaAa", "A|a|A|a"},  // the pad's A clicks as the left button does
        {"mAXk", "m|AXk"},                             // its other buttons go along as keys do
        {"Aud", "A|u|d"},
    };
    for (const Case& c : cases) EXPECT_EQ(framesOf(c.events), c.frames) << c.events;
}

TEST_F(Events, ThePointerFollowsTheEventsInOrder) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 40;
    motion.motion.y = 50;
    feed(motion);
    SDL_Event press = button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    press.button.x = 41;
    press.button.y = 52;
    feed(press);
    // The position comes from the press itself, 41 and 52, not from the motion before it at 40 and
    // 50; a click therefore lands where it was made.
    EXPECT_EQ(loop.pointerX, 41);
    EXPECT_EQ(loop.pointerY, 52);
    EXPECT_TRUE(loop.leftDown);
    SDL_Event release = button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    release.button.x = 60;
    release.button.y = 70;
    feed(release);
    EXPECT_FALSE(loop.leftDown);
    EXPECT_EQ(loop.pointerX, 60);
    // Each button has its own flag, so the middle one must not bring back the left one released
    // before.
    feed(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE));
    EXPECT_TRUE(loop.middleDown);
    EXPECT_FALSE(loop.leftDown);
}

}  // namespace
