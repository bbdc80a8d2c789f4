#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/activity_clock.h"
#include "app/beacon.h"
#include "app/desktop_session.h"
#include "app/events.h"
#include "app/frame_pacer.h"
#include "app/frame_stats.h"
#include "app/gamepad.h"
#include "app/gamepad_start.h"
#include "app/inked_tiles.h"
#include "app/interface_scale.h"
#include "app/options.h"
#include "app/start_screen.h"
#include "app/termination.h"
#include "app/virtual_pad.h"
#include "app/visibility.h"
#include "app/window_geometry.h"
#include "audio/audio.h"
#include "i18n/i18n.h"
#include "paths/paths.h"
#include "platform/crash.h"
#include "platform/dir_lock.h"
#include "platform/outside_text.h"
#include "platform/photo_handoff.h"
#include "platform/photo_import.h"
#include "store/settings.h"
#include "ui/app_context.h"
#include "ui/claim.h"
#include "ui/draw.h"
#include "ui/game.h"
#include "ui/gpu.h"
#include "ui/imagery.h"
#include "ui/screens/photo_offer.h"
#include "ui/screens/photo_thumb_cache.h"
#include "ui/screens/screens.h"
#include "ui/types.h"
#include "ui/widgets.h"

namespace {

double nowSeconds() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void chooseStartScreen(const store::Settings& s) {
    const char* name = std::getenv("VOSTREL_SCREEN");
    if (name == nullptr) return;
    ui::GameState state;
    if (app::startScreenState(name, s.difficulty, state)) {
        app::applyDemoGrid(std::getenv("VOSTREL_DEMO_GRID"), state);
        ui::Game::instance().resetTo(state);
    } else {
        std::fputs(app::kStartScreenUsage, stderr);
    }
}

// The usable area of the display the stored window stood on, or of the first display.
app::WindowBox usableArea(const store::Settings& s) {
    int display = 0;
    const SDL_Point centre{s.windowX + s.windowW / 2, s.windowY + s.windowH / 2};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{0, 0, 0, 0};
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&centre, &bounds)) {
            display = i;
            break;
        }
    }
    SDL_Rect r{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &r) != 0 || r.w <= 0) {
        r = SDL_Rect{0, 0, 0, 0};
        SDL_GetDisplayBounds(display, &r);
    }
    return app::WindowBox{r.x, r.y, r.w, r.h};
}

// The factor between the screens' units and the window's (app/interface_scale.h), for the
// window as it is now; the display's density counts in window units, which on a display that
// SDL scales itself are already larger than its pixels.
double currentInterfaceScale(SDL_Window* window, const store::Settings& s) {
    int w = 0;
    int h = 0;
    int pixelW = 0;
    int pixelH = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pixelW, &pixelH);
    const double display = w > 0 && pixelW > 0 ? static_cast<double>(pixelW) / w : 1.0;
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &dpi, nullptr, nullptr) != 0) {
        dpi = 0;
    }
    return app::interfaceScale(s.interfaceSize, w, h, dpi / display);
}

SDL_Renderer* createRenderer(SDL_Window* window) {
    const Uint32 attempts[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC,
                               SDL_RENDERER_ACCELERATED, SDL_RENDERER_SOFTWARE};
    for (Uint32 flags : attempts) {
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags)) return r;
    }
    return nullptr;
}

void printVideoLine(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return;
    const char* driver = SDL_GetCurrentVideoDriver();
    std::printf("[video] Treiber %s, Renderer %s%s%s\n", driver ? driver : "?",
                info.name ? info.name : "?",
                (info.flags & SDL_RENDERER_ACCELERATED) ? " (beschleunigt)" : " (Software!)",
                (info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", VSync an" : ", VSync AUS");
    std::fflush(stdout);
}

app::WindowState windowState(SDL_Window* window) {
    app::WindowState state{SDL_GetWindowFlags(window)};
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) == 0) {
        state.frameLeft = left;
        state.frameTop = top;
    }
    SDL_GetWindowSize(window, &state.width, &state.height);
    return state;
}

// The cairo layer of every frame and the texture it is uploaded through.
struct FrameLayer {
    cairo_surface_t* surface = nullptr;
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
    // The tiles the last frame drew in; the rest of the surface is transparent.
    std::vector<app::PixelRect> inked;

    // Before the renderer goes, which owns the texture.
    ~FrameLayer() { release(); }

    void release() {
        if (surface) cairo_surface_destroy(surface);
        if (texture) SDL_DestroyTexture(texture);
        surface = nullptr;
        texture = nullptr;
        inked.clear();
    }

    // Clears what the last frame drew: at 4K a full clear alone writes 33 MB.
    void clear(cairo_t* cr) const {
        if (inked.empty()) return;
        cairo_save(cr);
        for (const app::PixelRect& r : inked) cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_restore(cr);
    }

    // Uploads and blends only the tiles this frame drew in: the transparent rest would
    // change no pixel, and uploading all of it was most of a 4K frame on the CPU.
    void blendOnto(SDL_Renderer* renderer) {
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        inked = app::inkedTiles(reinterpret_cast<const uint32_t*>(data),
                                stride / static_cast<int>(sizeof(uint32_t)), w, h);
        // All uploads before any drawing: updating a texture that queued drawing still uses
        // makes the renderer finish that drawing first, at every tile.
        for (const app::PixelRect& r : inked) {
            const SDL_Rect rect{r.x, r.y, r.w, r.h};
            SDL_UpdateTexture(texture, &rect, data + static_cast<size_t>(r.y) * stride + 4 * r.x,
                              stride);
        }
        for (const app::PixelRect& r : inked) {
            const SDL_Rect rect{r.x, r.y, r.w, r.h};
            SDL_RenderCopy(renderer, texture, &rect, &rect);
        }
    }

    // Re-created only when the renderer output size changes.
    void fit(SDL_Renderer* renderer, int outW, int outH) {
        if (surface && outW == w && outH == h) return;
        release();
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, outW, outH);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    outW, outH);
        if (texture) {
            // Always copied pixel for pixel: the cheaper sampling gives the same picture.
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
            // cairo's pixels are premultiplied, so "over" is one + one-minus-source-alpha.
            const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
                SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
            if (SDL_SetTextureBlendMode(texture, premultiplied) != 0) {
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            }
        }
        w = outW;
        h = outH;
    }
};

void resetFrameInput(ui::Ctx& ctx) {
    ui::Input& in = ctx.input;
    ui::endPointerFrame(in);
    std::vector<int>().swap(in.keys);
    std::vector<bool>().swap(in.keyShifted);
    std::vector<bool>().swap(in.keyRepeated);
    in.mousePressed = in.mouseReleased = in.doubleClick = in.rightPressed = false;
    in.mouseDown = in.middleDown = false;
    in.wheel = in.dx = in.dy = 0;
    in.zoomFactor = 1;
    in.zoomX = in.zoomY = in.panDX = in.panDY = 0;
    in.ctrl = in.shift = false;
    ctx.pointerWanted = false;
    ctx.nextChange = std::numeric_limits<double>::infinity();
}

// Writes a "[stats]" line, when the period has one, with the cache figures of that period.
void printStats(const std::string& line, app::CacheCounters& counters, double now) {
    if (line.empty()) return;
    const std::string figures =
        counters.period(now, ui::gpuCacheMisses(), ui::imageDecodes(), ui::gpuCacheResizes());
    std::fputs((line.substr(0, line.size() - 1) + figures + "\n").c_str(), stderr);
}

// A second game on the same data directory would overwrite the first one's files with its own,
// so it only says so. It reads no settings either: the message follows the system language.
void tellAlreadyRunning(const std::string& dir) {
    std::fprintf(
        stderr,
        "[start] Ein anderes Spiel nutzt schon %s — dieser Start endet, ohne etwas zu ändern\n",
        dir.c_str());
    i18n::setLanguage("");
    // Best effort: without a display it fails at once, and the line above has said it all.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION,
                             i18n::tr("app.alreadyRunningTitle").c_str(),
                             i18n::tr("app.alreadyRunningMessage").c_str(), nullptr);
}

// A photo opened from a file manager while the game runs goes to the running game, which
// offers it as if it had been dropped on its window. True when the running game took it.
bool handOverToRunningGame(const std::string& dir, const std::string& photo) {
    if (photo.empty()) return false;
    std::error_code ec;
    // The running game started elsewhere: a relative name means nothing to it.
    const std::string path = std::filesystem::absolute(photo, ec).string();
    std::string refused;
    if (ec || !platform::handPhotoOver(dir, path, &refused)) {
        if (!refused.empty()) {
            std::fprintf(stderr, "[start] Foto nicht übergeben (%s)\n", refused.c_str());
        }
        return false;
    }
    std::fprintf(stderr, "[start] Foto an das laufende Spiel übergeben: %s\n",
                 platform::consoleText(path).c_str());
    return true;
}

void tellHandoffUnavailable(const platform::PhotoHandoffListener& handoff) {
    if (handoff.state() == platform::PhotoHandoffListener::State::InUse) {
        std::fprintf(stderr,
                     "[start] Ein anderes Spiel nimmt die Fotos eines zweiten Starts an — sie "
                     "kommen nicht hierher\n");
    } else if (handoff.state() == platform::PhotoHandoffListener::State::Unavailable) {
        std::fprintf(stderr,
                     "[start] Fotos eines zweiten Starts kommen nicht an (%s) — er meldet nur, "
                     "dass das Spiel läuft\n",
                     handoff.error().c_str());
    }
}

// Photos handed over by later starts, offered as dropped files are; the window comes forward,
// since the player chose the photo somewhere else. True when one came.
bool offerHandedOverPhotos(platform::PhotoHandoffListener& handoff, SDL_Window* window) {
    const std::vector<std::string> paths = handoff.receive();
    for (const std::string& path : paths) ui::offerPhotoFile(path);
    ui::takeCheckedPhoto();
    if (!paths.empty()) SDL_RaiseWindow(window);
    return !paths.empty();
}

// The next event of the frame: the one held over from the last frame first.
bool nextEvent(std::optional<SDL_Event>& held, SDL_Event* e) {
    if (held) {
        *e = *held;
        held.reset();
        return true;
    }
    return SDL_PollEvent(e) != 0;
}

// Input a program driving the game sends, counted for the beacon.
bool countsAsInput(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return true;
        default:
            return false;
    }
}

// With every event handled, SDL's own record of the pointer is as new as the events; it also
// knows of a release the window never got an event for, such as one outside it.
void followMouseState(app::LoopEvents& loop) {
    int mx = 0;
    int my = 0;
    const Uint32 buttons = SDL_GetMouseState(&mx, &my);
    loop.pointerX = mx;
    loop.pointerY = my;
    loop.leftDown = (buttons & SDL_BUTTON_LMASK) != 0;
    loop.middleDown = (buttons & SDL_BUTTON_MMASK) != 0;
}

// A game killed while it wrote a photo's copy or a thumbnail leaves its temporary file; only
// the lock's holder removes them, and only under the names the game gives them.
void removeHalfWrittenFiles() {
    const int removed = platform::removeImportLeftovers(paths::ownPhotosDir()) +
                        ui::removeThumbLeftovers(paths::cacheDir() + "/thumbs");
    if (removed > 0) {
        std::fprintf(stderr, "[start] halb geschriebene Dateien entfernt: %d\n", removed);
    }
}

void startAudio(const store::Settings& s) {
    audio::init();
    audio::setEnabled(s.soundOn);
    audio::setMusicVolume(s.musicVolume);
    audio::setSfxVolume(s.sfxVolume);
    if (s.soundOn) audio::startMusic();
}

}  // namespace

int main(int argc, char** argv) {
    const app::InfoRequest info = app::findInfoRequest(argc, argv);
    if (info != app::InfoRequest::None) {
        std::fputs(app::infoText(info).c_str(), stdout);
        return 0;
    }

    // Everything that lives as long as the game; it goes after every local below.
    ui::AppContext context;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The fingers are followed as they are (app/touch.h); SDL's mouse made up from them would
    // follow one finger of a pinch, and its state would override theirs.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    app::installTerminationHandlers();
    platform::installCrashHandler(paths::dataDir());
    paths::prepareFontconfig();
    // Held until the process ends. Taken before the store reads, since reading moves a damaged
    // file aside.
    const platform::DirLock dataLock(paths::dataDir());
    const std::string photo = app::photoArgument(argc, argv);
    if (dataLock.state() == platform::DirLock::State::HeldByOther) {
        if (handOverToRunningGame(paths::dataDir(), photo)) return 0;
        // The message box runs its own loop, which no frame's check of the flag reaches.
        app::endAtFirstSignal();
        tellAlreadyRunning(paths::dataDir());
        return 1;
    }
    if (dataLock.state() == platform::DirLock::State::Unavailable) {
        std::fprintf(
            stderr,
            "[start] %s ließ sich nicht sperren (%s) — ein zweites Spiel darauf bliebe unbemerkt\n",
            paths::dataDir().c_str(), dataLock.error().c_str());
    }
    // Only the lock's holder gets here, so a socket file nobody answers at is left from a game
    // that ended without removing it.
    platform::PhotoHandoffListener handoff(paths::dataDir());
    tellHandoffUnavailable(handoff);
    removeHalfWrittenFiles();
    store::init();
    store::Settings& settings = store::settings();
    const bool sizeGiven = app::applyOptions(argc, argv, settings);
    i18n::setLanguage(settings.language);
    ui::Game::instance().setScreenFactory(ui::makeScreen);
    ui::Game::instance().setOverlay(ui::photoOfferFrame);
    chooseStartScreen(settings);
    if (!photo.empty()) ui::offerPhotoFile(photo);

    app::preferWayland();
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    context.video.sdlStarted = true;
    app::startGamepads();

    const app::WindowBox box =
        app::windowGeometry(settings, sizeGiven, usableArea(settings), app::kAssumedFrame);
    SDL_Window* window = context.video.window =
        SDL_CreateWindow("Pelvaro's Puzzle", box.x, box.y, box.w, box.h,
                         SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "SDL_CreateWindow: %s\n", SDL_GetError());
        return 1;
    }
    app::setWindowIcon(window);
    SDL_SetWindowMinimumSize(window, 800, 560);
    if (settings.fullscreen) {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else if (settings.maximized) {
        SDL_MaximizeWindow(window);
    }

    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* renderer = context.video.renderer = createRenderer(window);
    if (!renderer) {
        std::fprintf(stderr, "SDL_CreateRenderer: %s\n", SDL_GetError());
        return 1;
    }
    printVideoLine(renderer);
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);

    ui::gpuInit(renderer);
    ui::registerBundledFonts();
    startAudio(settings);

    ui::Ctx ctx;
    ctx.app = &context;
    app::LoopEvents loop;
    FrameLayer layer;
    double prevMouseX = 0;
    double prevMouseY = 0;
    bool appliedFullscreen = settings.fullscreen;
    double lastSettingsSave = 0.0;
    double prevFrameTime = nowSeconds();
    app::FrameStats stats(nowSeconds());
    app::CacheCounters counters(nowSeconds());
    app::ActivityClock activity(nowSeconds());
    const bool statsOn = std::getenv("VOSTREL_STATS") != nullptr;
    // For measuring what a frame costs: every turn draws, whether anything changed or not.
    const bool everyFrame = std::getenv("VOSTREL_EVERY_FRAME") != nullptr;
    app::FramePacer pacer;
    app::FrameEvents frameEvents;
    app::Gamepad pad;
    app::VirtualPad virtualPad(std::getenv("VOSTREL_VIRTUAL_PAD"));
    // An event that begins the next frame, taken from the queue but not yet handled.
    std::optional<SDL_Event> held;
    app::Beacon beacon(std::getenv("VOSTREL_BEACON"));
    app::LoopReport report;
    int builtRevision = -1;
    bool slept = false;

    while (loop.running) {
        resetFrameInput(ctx);
        frameEvents.start();
        virtualPad.apply();
        pad.poll();
        bool tookEvents = false;
        SDL_Event e;
        while (nextEvent(held, &e)) {
            if (!frameEvents.takes(e)) {
                held = e;
                break;
            }
            tookEvents = true;
            if (countsAsInput(e)) ++report.events;
            const double at = e.common.timestamp / 1000.0;
            if (!pad.handle(e, at, ctx.input, loop)) {
                app::handleEvent(e, at, windowState(window), ctx.input, settings, loop);
            }
            for (const std::string& path : loop.droppedFiles) ui::offerPhotoFile(path);
            loop.droppedFiles.clear();
            if (loop.saveNow) {
                store::saveSettings();
                loop.saveNow = false;
            }
        }
        // Every turn, drawn or not: a hidden window's game still takes them.
        if (offerHandedOverPhotos(handoff, window)) tookEvents = true;
        if (tookEvents) pacer.wake();

        if (settings.fullscreen != appliedFullscreen) {
            SDL_SetWindowFullscreen(window,
                                    settings.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            appliedFullscreen = settings.fullscreen;
        }

        if (!held && !loop.touch.pointing()) followMouseState(loop);
        // The screens work in units of the interface: the pointer comes in window units.
        const double interfaceScale = currentInterfaceScale(window, settings);
        pad.step(nowSeconds(), ctx.pointerOnTarget, ctx.width * interfaceScale,
                 ctx.height * interfaceScale, ctx.input, loop);
        report.padX = pad.inUse() ? static_cast<int>(std::lround(loop.pointerX)) : -1;
        report.padY = pad.inUse() ? static_cast<int>(std::lround(loop.pointerY)) : -1;
        ui::Input& in = ctx.input;
        in.mouseDown = loop.leftDown;
        in.middleDown = loop.middleDown;
        in.mouseX = loop.pointerX / interfaceScale;
        in.mouseY = loop.pointerY / interfaceScale;
        in.dx = in.mouseX - prevMouseX;
        in.dy = in.mouseY - prevMouseY;
        prevMouseX = in.mouseX;
        prevMouseY = in.mouseY;
        const SDL_Keymod mods = SDL_GetModState();
        in.ctrl = in.ctrl || (mods & KMOD_CTRL) != 0;
        in.shift = in.shift || (mods & KMOD_SHIFT) != 0;
        in.tabHeld = SDL_GetKeyboardState(nullptr)[SDL_SCANCODE_TAB] != 0 || pad.previewHeld();
        // Event times are SDL's ticks.
        if (loop.touch.endFrame(SDL_GetTicks() / 1000.0, ctx)) pacer.wake();
        in.zoomX /= interfaceScale;
        in.zoomY /= interfaceScale;
        in.panDX /= interfaceScale;
        in.panDY /= interfaceScale;
        // Every turn, drawn or not, so that hidden time is known as such.
        ctx.activeTime = activity.step(nowSeconds(), SDL_GetWindowFlags(window));

        // Window settings are saved at most every two seconds, drawn or not.
        if (loop.settingsDirty && nowSeconds() - lastSettingsSave > 2.0) {
            store::saveSettings();
            lastSettingsSave = nowSeconds();
            loop.settingsDirty = false;
        }

        int outW = 0;
        int outH = 0;
        const bool shown = app::windowShowsFrames(SDL_GetWindowFlags(window));
        if (shown) SDL_GetRendererOutputSize(renderer, &outW, &outH);
        if (outW <= 0 || outH <= 0 || (!held && !everyFrame && !pacer.drawsAt(nowSeconds()))) {
            // Nothing to draw, nobody to see it, or the same picture again: wait for events
            // or the picture's next change instead of drawing or spinning. A hidden window
            // draws again as soon as it shows.
            if (outW <= 0 || outH <= 0) pacer.wake();
            if (statsOn) printStats(stats.addIdleTurn(nowSeconds()), counters, nowSeconds());
            if (app::terminationRequested()) {
                loop.running = false;
                continue;
            }
            report.sleeping = true;
            beacon.report(report);
            const int waitMs = shown && outW > 0 && outH > 0
                                   ? pacer.sleepMs(nowSeconds(), app::kHiddenWaitMs)
                                   : app::kHiddenWaitMs;
            SDL_WaitEventTimeout(nullptr, pad.longestWaitMs(waitMs));
            slept = true;
            continue;
        }

        int pixelW = 0;
        int pixelH = 0;
        int logicalW = 0;
        int logicalH = 0;
        SDL_GetWindowSizeInPixels(window, &pixelW, &pixelH);
        SDL_GetWindowSize(window, &logicalW, &logicalH);
        // Device pixels per unit of the screens: the display's own scale times the interface's,
        // applied here alone, so that every screen keeps its numbers at any size.
        const double scale =
            (pixelW > 0 && logicalW > 0 ? static_cast<double>(pixelW) / logicalW : 1.0) *
            interfaceScale;

        layer.fit(renderer, outW, outH);
        cairo_t* cr = cairo_create(layer.surface);
        layer.clear(cr);
        cairo_scale(cr, scale, scale);
        ctx.cr = cr;
        ctx.width = outW / scale;
        ctx.height = outH / scale;
        ctx.time = nowSeconds();
        ctx.dt = pacer.frameStep(ctx.time, prevFrameTime, slept);
        slept = false;

        const double cpuStart = nowSeconds();
        ui::gpuSetScale(scale);
        ui::gpuBeginFrame();
        ui::gpuClear(settings.bgColor.orElse(ui::kInk));

        ui::Game& game = ui::Game::instance();
        ctx.pointerOnTarget = false;
        game.update(ctx);
        if (ctx.pointerWanted && pad.inUse()) {
            pad.placePointer(ctx.pointerWantedX * interfaceScale,
                             ctx.pointerWantedY * interfaceScale);
            // The screen's move, not the player's: it does not count as the pointer's use.
            prevMouseX = ctx.pointerWantedX;
            prevMouseY = ctx.pointerWantedY;
        }
        pad.finishFrame(ctx);
        // A held button is a drag under way: its pointer may stand still, but the frames that
        // see it standing are what stop a fling.
        if (in.mouseDown || in.middleDown) ctx.keepsMoving();
        ctx.changesAt(ctx.time + loop.touch.untilLongPress(SDL_GetTicks() / 1000.0));
        // A screen change asked for in this frame is built and drawn in the next.
        pacer.drawn(game.revision != game.builtRevision ? ctx.time : ctx.nextChange);

        cairo_destroy(cr);
        ctx.cr = nullptr;
        const double cpuEnd = nowSeconds();
        layer.blendOnto(renderer);
        SDL_RenderPresent(renderer);
        const double frameEnd = nowSeconds();

        if (statsOn) {
            printStats(stats.addFrame(cpuEnd - cpuStart, frameEnd - cpuEnd, frameEnd,
                                      ui::gpuDrawCalls(), outW, outH),
                       counters, frameEnd);
        }
        ++report.frames;
        report.sleeping = false;
        const int screen = game.stack.empty() ? -1 : game.stack.back().kind;
        if (screen != report.screen || game.builtRevision != builtRevision) {
            pacer.wake();
            report.screen = screen;
            report.screenSince = report.frames;
            builtRevision = game.builtRevision;
        }
        // A screen counts as built once it is ready for input.
        if (game.current && game.current->preparing()) report.screenSince = report.frames;
        beacon.report(report);

        if (ctx.quit || app::terminationRequested()) loop.running = false;
        prevFrameTime = ctx.time;
    }

    // The screen saves what it holds, and all of it is on disk before the data directory's
    // lock goes; the rest goes with the context, in the reverse order of its members.
    ui::settlePhotoImport();
    ui::Game::instance().closeScreen();
    store::saveSettings();
    store::flush();
    return 0;
}
