// The desktop frontend: window, GL, events, the engine's steps, audio, and drawing only what changed.
#include "Frontends/Sdl/SdlFrontend.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <thread>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <sched.h>
#endif

#include "Engine/Log.h"
#include "Frontends/Sdl/DataFolder.h"
#include "Frontends/Sdl/DesktopLinkOpener.h"
#include "Frontends/Sdl/FontLocation.h"
#include "Frontends/Sdl/GlDriverWarmUp.h"
#include "Frontends/Sdl/GlWindow.h"
#include "Frontends/Sdl/NoDisplay.h"
#include "Frontends/Sdl/QuitSignalWakeUp.h"
#include "Frontends/Sdl/QuitSignals.h"
#include "Frontends/Sdl/SdlAudio.h"
#include "Frontends/Sdl/StartupTrace.h"
#include "Frontends/Sdl/WindowIdentity.h"
#include "Platform/Sqlite/SqliteKeyValueStore.h"
#include "Scenes/GameDesign.h"
#include "Session/DesignData.h"
#include "Session/GameSession.h"
#include "Session/WindowedGame.h"

namespace Frontends::Sdl {

using Session::PointerEvent;

namespace {

double seconds() { return SteadySeconds(); }

// Waits longer than this (a day) wait for the next event with no timeout.
constexpr double kLongestTimeout = 86400.0;

// Seconds since the epoch: reminders are timed by the wall clock, so one due tomorrow stays due
// tomorrow across restarts.
long long wallSeconds() {
    return static_cast<long long>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

// The cores this process may run on (fewer than the machine's when it is pinned to some).
unsigned usableCores() {
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
#endif
    return std::thread::hardware_concurrency();
}

// The glyphs' distance fields are most of the font thread's time, and the first frame waits for them:
// a few more threads share them where there are cores to spare beside the main and the warm-up threads.
void drawGlyphsInParallel(std::size_t count, const std::function<void(std::size_t)>& draw) {
    const unsigned helpers = std::min(3u, usableCores() / 4);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i; (i = next++) < count;) draw(i);
    };
    std::vector<std::thread> threads;
    for (unsigned k = 0; k < helpers; ++k) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
#ifdef __GLIBC__
    // Each helper had a heap of its own, holding the fields it drew until they were packed and freed;
    // given back now, they are no part of the start-up's peak.
    if (helpers > 0) malloc_trim(0);
#endif
}

}  // namespace

// Everything the window's run holds, torn down in the reverse order of `run`'s start-up.
struct SdlFrontend::State {
    explicit State(const CommandLine& commandLine) : options(commandLine) {}

    const CommandLine& options;
    // First of all: a signal from here on is a quit, which saves, however early it comes.
    QuitSignals quitSignals;
    StartupTrace trace;
    GlWindow window;
    DesktopLinkOpener links;
    // The game in this window, its renderer, sound and adverts; the frames it draws are swapped at once.
    Session::WindowedGame game{seconds, [this] { window.swap(); }};
    bool quit = false;
    bool sdlStarted = false;
    // A quit signal wakes the loop while it sleeps until its next event (from SDL's start to its end).
    std::optional<QuitSignalWakeUp> quitWakeUp;

    // Loads the font and its first glyphs, and warms the GL driver, while the window is being made.
    std::thread firstFrame;
    std::string fontPath;
    GlDriverWarmUp glWarmUp;

    ~State() {
        joinFirstFrame();
        // The game goes first (its components may still reach the store and the audio as they end).
        game.close();
        game.renderer().releaseGl();
        window.close();
        quitWakeUp.reset();
        if (sdlStarted) SDL_Quit();
    }

    // ---- start-up, in the order `run` calls it ----

    // Most of the start-up waits on the display and the GL driver. Two side threads start at once: one
    // loads the font and rasterises the glyphs of the numbers, captions and the banner's words (the
    // thread is done well before the window is, so the first frame rasterises none), one loads and warms the GL
    // driver with a context of its own. The game itself runs on this thread only, and nothing here
    // touches the font until `joinFirstFrame`. The font thread reads only this object, which joins it
    // before anything of it goes.
    void startSideThreads() {
        glWarmUp.start();
        fontPath = FindFont();
        firstFrame = std::thread([this] {
            game.renderer().loadFont(fontPath);
            game.renderer().font().rasteriseAhead(
                " 0123456789+ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz:!?.,'-", drawGlyphsInParallel);
            trace.mark("font");
        });
    }

    void joinFirstFrame() {
        if (firstFrame.joinable()) firstFrame.join();
    }

    // The design data, the store and the game session, started on its loading scene at the window's
    // asked-for size. The design comes first: a bad design file is the player's to fix, before any
    // window opens.
    bool openGame(std::ostream& err) {
        Scenes::GameDesign design;
        Session::DesignSource source;
        source.folder = options.designDir;
        std::string error;
        if (!Session::ReadGameDesign(source, design, error) ||
            (!options.frameLog.empty() && !game.openFrameLog(options.frameLog, error))) {
            err << "pipfold: " << error << '\n';
            return false;
        }
        std::string dataDir;
        if (!findDataFolder(dataDir, err)) return false;

        Session::FrontendParts parts;
        parts.store = std::make_unique<Platform::SqliteKeyValueStore>(dataDir);
        parts.links = &links;
        // SDL keeps its own copy of the text; it fails only when there is no clipboard to reach.
        parts.clipboard = [](std::string_view text) { return SDL_SetClipboardText(std::string(text).c_str()) == 0; };
        parts.clock = wallSeconds;
        parts.canQuit = true;
        game.open(std::move(design), std::move(parts));

        // The window will most likely be the size asked for; the game starts at that size and is
        // measured again once the window is there.
        game.start(options.seed ? *options.seed : std::random_device{}(),
                   {options.width, options.height, options.width, options.height});
        trace.mark("game-objects");
        return true;
    }

    // The folder given on the command line, or the per-user one (found from the environment alone,
    // before SDL starts), where a save from the old place moves once.
    bool findDataFolder(std::string& dataDir, std::ostream& err) {
        dataDir = options.dataDir;
        if (!dataDir.empty()) return true;
        const DataFolderPlaces places = FindDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        if (places.folder.empty()) {
            err << "pipfold: there is no per-user data folder (neither XDG_DATA_HOME nor HOME is set); give one "
                   "with --data-dir DIR\n";
            return false;
        }
        std::string said;
        MoveOldSave(places, dataDir, said);
        if (!said.empty()) Engine::Log::info(said);
        return true;
    }

    // SDL's video, started as soon as the side threads are: the warm-up thread's loading of the GL driver
    // holds the dynamic loader for tens of milliseconds, and SDL's start (D-Bus, X11's input method)
    // waits on it when it comes later. The game objects are made while the window waits for the driver.
    bool openDisplay(std::ostream& err) {
        // The game reads touches only; SDL is told not to turn the mouse into touches (we do that, once)
        // and touches that still arrive as mouse copies are dropped by the router.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        // The quit signals are ours (`QuitSignals`), all three alike.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // With no display named SDL may fall back to a driver that shows nothing, and the game would
        // play unseen.
        const std::string noDisplay =
            NoDisplayMessage([](const char* name) -> const char* { return std::getenv(name); });
        if (!noDisplay.empty()) {
            joinFirstFrame();
            err << noDisplay << '\n';
            return false;
        }
        NameWindowsAfterTheApplication();
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            joinFirstFrame();
            err << "pipfold: SDL cannot start its video: " << SDL_GetError() << '\n';
            return false;
        }
        sdlStarted = true;
        quitWakeUp.emplace(quitSignals);
        trace.mark("sdl-init");
        return true;
    }

    // The hidden window and its GL context; the font thread is joined by the end.
    bool openWindow(std::ostream& err) {
        std::string error;
        const bool windowOpen = window.open("Pipfold", options.width, options.height, true, error);
        trace.mark("window");
        if (!windowOpen || !game.renderer().initGl(GlWindow::loader(), error)) {
            joinFirstFrame();
            err << "pipfold: " << error << '\n';
            return false;
        }
        trace.mark("gl-init");
        joinFirstFrame();
        trace.mark("joined");
        return true;
    }

    // The first picture, then the window shows with it.
    void showFirstFrame() {
        // The loading scene has nothing to show for 50 ms: the first picture is the scene it hands to.
        game.runFirstFrames();
        trace.mark("scene-steps");

        // A window of another size than asked for (a window manager's choice, a high-DPI drawable) gets
        // the camera rule.
        const Session::WindowSize size = measure();
        if (size != game.size()) game.resize(size);
        game.drawNow();
        trace.mark("draw");
        window.swap();
        trace.mark("swap");
        window.show();
        trace.mark("show");
        trace.firstFrame();
        // The window's context holds the driver now, so the warm-up's display can go.
        glWarmUp.finish();
        // The icon is drawn after the first picture, which it must not hold up; a desktop without it
        // shows a generic one, so a refusal is no reason to stop.
        std::string iconError;
        SetWindowIcon(window.window(), game.renderer().backend(), game.session().design(), kWindowIconSize, iconError);
        if (trace.enabled())
            std::fprintf(stderr, "pipfold: GL warm-up %s in %.2f ms on its side thread\n",
                         glWarmUp.warmed() ? "drew" : "did not draw", glWarmUp.milliseconds());
    }

    // The sound device opens once the first frame is on screen; the sounds are made in slices of the
    // frames from here on, the effects first, then the music.
    void startAudio() { game.sound().start(openSdlAudio()); }

    // ---- the loop ----

    // Frames until the window closes: wait for the frame's time, take the events, make the frame.
    void loop() {
        game.beginFrames(seconds());
        while (!quitRequested()) {
            waitForFrame();
            pump();
            if (quitRequested()) break;
            const bool wasMaking = game.sound().isMaking();
            game.frame(seconds());
            if (wasMaking && !game.sound().isMaking()) trace.mark("sounds-made");
        }
    }

    // Waits until the game next needs a frame (see Session::WindowedGame::nextWake), taking events as
    // they come, each of which may bring the frame forward. A quit signal comes as an event too.
    void waitForFrame() {
        for (;;) {
            const double left = game.nextWake(seconds()).seconds;
            if (left <= 0.0005) return;
            const int ms = left >= kLongestTimeout ? -1 : static_cast<int>(std::ceil(left * 1000.0));
            if (SDL_WaitEventTimeout(nullptr, ms) == 0) {
                if (!game.isPaused()) return;
                continue;
            }
            pump();
            if (quitRequested()) return;
        }
    }

    // ---- events ----

    // A quit signal came (its handler only noted it): the loop ends and the game quits as on a close.
    bool quitRequested() {
        if (quitSignals.requested() != 0) quit = true;
        // The menu's quit ends the game as a closed window does.
        if (game.quitRequested()) quit = true;
        return quit;
    }

    // Takes every waiting event; any of them may change what the game does or shows.
    void pump() {
        SDL_Event e;
        bool any = false;
        while (SDL_PollEvent(&e)) {
            handle(e);
            any = true;
        }
        if (any) game.wake();
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING: quit = true; break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND: game.pause(true); break;
            case SDL_APP_DIDENTERFOREGROUND: game.pause(false); break;
            case SDL_WINDOWEVENT: handleWindow(e.window); break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                    game.key({Session::KeyEvent::Key::BACK, e.key.repeat != 0});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION: handleMouse(e); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: handleFinger(e.type, e.tfinger); break;
            default: break;
        }
    }

    void handleWindow(const SDL_WindowEvent& e) {
        switch (e.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_FOCUS_LOST: game.pause(true); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_FOCUS_GAINED: game.pause(false); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: game.resize(measure()); break;
            case SDL_WINDOWEVENT_EXPOSED: game.invalidate(); break;
            case SDL_WINDOWEVENT_CLOSE: quit = true; break;
            default: break;
        }
    }

    // The left button as the mouse; SDL's copies of touches come with the touch mouse's id.
    void handleMouse(const SDL_Event& e) {
        PointerEvent pointer;
        pointer.device = PointerEvent::Device::MOUSE;
        if (e.type == SDL_MOUSEMOTION) {
            pointer.phase = PointerEvent::Phase::MOTION;
            pointer.synthetic = e.motion.which == SDL_TOUCH_MOUSEID;
            pointer.at = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
        } else {
            if (e.button.button != SDL_BUTTON_LEFT) return;
            pointer.phase = e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Phase::DOWN : PointerEvent::Phase::UP;
            pointer.synthetic = e.button.which == SDL_TOUCH_MOUSEID;
            pointer.at = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        }
        game.pointer(pointer);
    }

    // Touch positions come as fractions of the window; SDL's copies of the mouse come with the mouse's
    // touch id.
    void handleFinger(Uint32 type, const SDL_TouchFingerEvent& e) {
        PointerEvent pointer;
        pointer.device = PointerEvent::Device::TOUCH;
        pointer.phase = type == SDL_FINGERDOWN     ? PointerEvent::Phase::DOWN
                        : type == SDL_FINGERMOTION ? PointerEvent::Phase::MOTION
                                                   : PointerEvent::Phase::UP;
        pointer.synthetic = e.touchId == SDL_MOUSE_TOUCHID;
        pointer.finger = e.fingerId;
        pointer.at = {e.x * static_cast<float>(game.size().width), e.y * static_cast<float>(game.size().height)};
        game.pointer(pointer);
    }

    // The window's size in points and its drawable's in pixels.
    Session::WindowSize measure() const {
        Session::WindowSize size;
        window.windowSize(size.width, size.height);
        window.drawableSize(size.pixelWidth, size.pixelHeight);
        return size;
    }
};

SdlFrontend::SdlFrontend(CommandLine options) : _options(std::move(options)) {}
SdlFrontend::~SdlFrontend() = default;

int SdlFrontend::run(std::ostream& err) {
    _state = std::make_unique<State>(_options);
    State& s = *_state;
    s.startSideThreads();
    if (!s.openDisplay(err) || !s.openGame(err) || !s.openWindow(err)) {
        _state.reset();
        return 1;
    }
    s.showFirstFrame();
    s.startAudio();
    s.loop();
    // Closing the window is the application's quit: the game saves as it ends.
    s.game.session().quit();
    _state.reset();
    return 0;
}

}  // namespace Frontends::Sdl
