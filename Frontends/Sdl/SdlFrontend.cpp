// The desktop frontend: window, GL, events, the engine's steps, audio, and drawing only what changed.
#include "Frontends/Sdl/SdlFrontend.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

#include <nlohmann/json.hpp>

#include "Engine/Application.h"
#include "Engine/Input.h"
#include "Engine/Log.h"
#include "Engine/SceneManager.h"
#include "Frontends/Sdl/DataFolder.h"
#include "Frontends/Sdl/DesignFolder.h"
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
#include "Platform/Audio/SoundSystem.h"
#include "Platform/Sqlite/SqliteKeyValueStore.h"
#include "Render/FrameLog.h"
#include "Render/Renderer.h"
#include "Render/SceneView.h"
#include "Scenes/DesignFiles.h"
#include "Scenes/GameDesign.h"
#include "Scenes/SceneIndex.h"
#include "Session/AdvertOverlay.h"
#include "Session/FrameClock.h"
#include "Session/GameSession.h"
#include "Session/PointerRouter.h"
#include "Session/ReminderToast.h"
#include "Session/RestDue.h"

namespace Frontends::Sdl {

using Session::AdvertOverlay;
using Session::FrameClock;
using Session::PointerRouter;
using Session::ReminderToast;
using Session::toScenePixels;

namespace {

// The camera fit rule for a window that changes its shape while the game runs: narrow screens see 1.4
// more world units of half height (the scene builder applies the same rule when a scene starts).
constexpr float kNarrowAspect = 0.51f;
constexpr float kNarrowExtraSize = 1.4f;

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
    Render::Renderer renderer;
    Platform::Audio::SoundSystem sound;
    // The house adverts: drawn over the game, and holding the pointer while one of their cards shows.
    AdvertOverlay adverts;
    DesktopLinkOpener links;
    // The game, after the services it reaches (so that it goes before them).
    std::unique_ptr<Session::GameSession> session;
    std::optional<ReminderToast> reminders;
    std::optional<PointerRouter> router;
    FrameClock clock;
    // The frame-time log (--frame-log), and the frames made and the time since the loop began for it.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> frameLog{nullptr, &std::fclose};
    long long frames = 0;
    double startedAt = 0.0;
    int windowWidth = 0, windowHeight = 0;
    int drawableWidth = 0, drawableHeight = 0;
    Render::PixelRect scene;
    bool paused = false;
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
        router.reset();
        reminders.reset();
        // The game goes first (its components may still reach the store and the audio as they end).
        session.reset();
        renderer.releaseGl();
        window.close();
        quitWakeUp.reset();
        if (sdlStarted) SDL_Quit();
    }

    Engine::Application& app() { return session->app(); }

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
            renderer.loadFont(fontPath);
            renderer.font().rasteriseAhead(" 0123456789+ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz:!?.,'-",
                                           drawGlyphsInParallel);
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
        nlohmann::json overrides = nlohmann::json::object();
        Scenes::GameDesign design;
        std::string error;
        if (!options.designDir.empty() && !ReadDesignFolder(options.designDir, overrides, error)) {
            err << "pipfold: " << error << '\n';
            return false;
        }
        if (!Scenes::GameDesign::fromFiles(Scenes::embeddedDesignFiles(), overrides, design, error)) {
            err << "pipfold: the design data is not usable: " << error << '\n';
            return false;
        }
        adverts.configure(design.adverts.house);
        if (!options.frameLog.empty()) {
            frameLog.reset(std::fopen(options.frameLog.c_str(), "w"));
            if (!frameLog) {
                err << "pipfold: cannot write the frame log " << options.frameLog << ": " << std::strerror(errno)
                    << '\n';
                return false;
            }
        }
        std::string dataDir;
        if (!findDataFolder(dataDir, err)) return false;

        Session::FrontendParts parts;
        parts.store = std::make_unique<Platform::SqliteKeyValueStore>(dataDir);
        parts.audio = &sound.audio();
        parts.adverts = &adverts.service();
        parts.links = &links;
        // SDL keeps its own copy of the text; it fails only when there is no clipboard to reach.
        parts.clipboard = [](std::string_view text) { return SDL_SetClipboardText(std::string(text).c_str()) == 0; };
        parts.clock = wallSeconds;
        parts.canQuit = true;
        session = std::make_unique<Session::GameSession>(std::move(design), std::move(parts));
        reminders.emplace(session->notifications());

        // The window will most likely be the size asked for; the game starts at that size and is
        // measured again once the window is there.
        const Render::PixelRect asked = Render::sceneRect(options.width, options.height);
        session->start(options.seed ? *options.seed : std::random_device{}(), asked.width, asked.height);
        router.emplace(app().input());
        renderer.setBackground(session->design().layout.backgroundTop, session->design().layout.backgroundBottom);
        resize(options.width, options.height, options.width, options.height, false);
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
        if (!windowOpen || !renderer.initGl(GlWindow::loader(), error)) {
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
        // The loading scene hands over within a few frames: run them before the first picture, so the
        // player's first frame is the scene they left (the loading scene has nothing to show for 50 ms).
        constexpr float kFirstFrames = 1.0f / 60.0f;
        for (int i = 0; i < 30 && app().scenes().activeSceneIndex() == Scenes::LoadingSceneIndex; ++i)
            session->step(kFirstFrames);
        trace.mark("scene-steps");
        renderer.prepare(app(), drawableWidth, drawableHeight, scene);
        trace.mark("prepare");

        // A window of another size than asked for (a window manager's choice, a high-DPI drawable) gets
        // the camera rule and a new listing.
        int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
        window.windowSize(width, height);
        window.drawableSize(pixelWidth, pixelHeight);
        if (width != windowWidth || height != windowHeight || pixelWidth != drawableWidth ||
            pixelHeight != drawableHeight) {
            resize(width, height, pixelWidth, pixelHeight, true);
            renderer.prepare(app(), drawableWidth, drawableHeight, scene);
        }
        renderer.draw();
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
        SetWindowIcon(window.window(), renderer.backend(), session->design(), kWindowIconSize, iconError);
        if (trace.enabled())
            std::fprintf(stderr, "pipfold: GL warm-up %s in %.2f ms on its side thread\n",
                         glWarmUp.warmed() ? "drew" : "did not draw", glWarmUp.milliseconds());
    }

    // The sound device opens once the first frame is on screen; the sounds are made in slices of the
    // frames from here on, the effects first, then the music.
    void startAudio() { sound.start(openSdlAudio()); }

    // ---- the loop ----

    // Frames until the window closes: wait for the frame's time, take the events, make the frame.
    void loop() {
        clock.reset(seconds());
        startedAt = seconds();
        while (!quitRequested()) {
            waitForFrame();
            pump();
            if (quitRequested()) break;
            if (paused) {
                clock.reset(seconds());
                continue;
            }
            frame();
        }
    }

    // Waits for the next frame's time, taking events as they come. At the full rate that is a frame
    // period; at rest it lasts until an event (which brings the next frame forward) or until something is
    // due: a wait of the game, the adverts' or a reminder's moment, the music stream's feeding. Paused, it
    // lasts until the game is resumed or closed (a quit signal comes as an event too).
    void waitForFrame() {
        for (;;) {
            const double now = seconds();
            const bool resting = clock.isIdle() && !paused;
            const double left = paused    ? Engine::kNeverDue
                                : resting ? clock.waitBefore(now, gameDue(now), now + sound.secondsUntilDue())
                                          : clock.waitBefore(now);
            if (left > 0.0005) {
                const int ms = left >= kLongestTimeout ? -1 : static_cast<int>(std::ceil(left * 1000.0));
                if (SDL_WaitEventTimeout(nullptr, ms) != 0) {
                    const bool any = pump();
                    if (quitRequested()) return;
                    if (any && clock.isIdle() && !paused) {
                        clock.wake();
                        return;
                    }
                    continue;
                }
                if (paused) continue;
            }
            // A wait of the game ran out: what came due gets full-rate frames to start moving in.
            if (resting && clock.restEndsForGame()) clock.wake();
            return;
        }
    }

    // Seconds of game time from the last frame until the game, its adverts or a reminder are due.
    double gameDue(double now) const {
        return Session::GameSecondsUntilDue(*session, adverts, reminders ? &*reminders : nullptr, clock.lastFrameAt(),
                                            now);
    }

    // One frame, in this order: the engine's step of the real time that passed (it reads the fingers
    // and keys the events gave), the advert cards, a due reminder, a slice of sound making and the
    // audio's own step, then a redraw only when the picture changed.
    void frame() {
        const double began = seconds();
        const float dt = clock.step(began);
        session->step(dt);
        adverts.step(dt, app(), scene, *router);
        // A due reminder joins this frame's picture; the poll itself asks only once a second.
        if (reminders) reminders->poll(seconds());
        const double updated = seconds();
        const bool wasMaking = sound.isMaking();
        sound.frame(dt);
        if (wasMaking && !sound.isMaking()) trace.mark("sounds-made");
        const double sounded = seconds();
        renderer.setAdverts(adverts.picture());
        const bool changed = renderer.prepare(app(), drawableWidth, drawableHeight, scene);
        ++frames;
        if (changed) {
            renderer.draw();
            const double drawn = seconds();
            window.swap();
            if (frameLog) logFrame(began, updated, sounded, drawn, seconds());
        }
        // Sounds still to make keep the full rate, so that they are ready in a fraction of a second.
        clock.frameDone(changed || sound.isMaking(), router->anyDown());
    }

    // One line of the frame-time log (see Render/FrameLog.h).
    void logFrame(double began, double updated, double sounded, double drawn, double swapped) {
        Render::FrameTiming t;
        t.frame = frames;
        t.seconds = began - startedAt;
        t.updateMs = (updated - began) * 1000.0;
        t.audioMs = (sounded - updated) * 1000.0;
        t.drawMs = (drawn - sounded) * 1000.0;
        t.swapMs = (swapped - drawn) * 1000.0;
        t.damagedPixels = renderer.lastDamagedArea();
        t.framePixels = static_cast<long long>(drawableWidth) * drawableHeight;
        std::fprintf(frameLog.get(), "%s\n", Render::frameLogLine(t).c_str());
    }

    // ---- events ----

    // A quit signal came (its handler only noted it): the loop ends and the game quits as on a close.
    bool quitRequested() {
        if (quitSignals.requested() != 0) quit = true;
        // The menu's quit ends the game as a closed window does.
        if (session && session->isRunning() && app().isQuitRequested()) quit = true;
        return quit;
    }

    // Takes every waiting event; true when one of them may change what the game does or shows.
    bool pump() {
        bool any = false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            handle(e);
            any = true;
        }
        return any;
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING: quit = true; break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND: setPaused(true); break;
            case SDL_APP_DIDENTERFOREGROUND: setPaused(false); break;
            case SDL_WINDOWEVENT: handleWindow(e.window); break;
            case SDL_KEYDOWN:
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) &&
                    !adverts.backKey())
                    app().input().pressBackKey();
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
            case SDL_WINDOWEVENT_FOCUS_LOST: setPaused(true); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_FOCUS_GAINED: setPaused(false); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: measure(true); break;
            case SDL_WINDOWEVENT_EXPOSED: renderer.invalidate(); break;
            case SDL_WINDOWEVENT_CLOSE: quit = true; break;
            default: break;
        }
    }

    // The left button as the first finger; while an advert card shows, its presses go to the card.
    void handleMouse(const SDL_Event& e) {
        if (paused) return;
        if (e.type == SDL_MOUSEMOTION) {
            if (!adverts.holdsInput())
                router->mouseMotion(e.motion.which == SDL_TOUCH_MOUSEID,
                                    scenePoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return;
        }
        if (e.button.button != SDL_BUTTON_LEFT) return;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        const Engine::Vector2 at = scenePoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (adverts.holdsInput()) {
            if (e.button.which != SDL_TOUCH_MOUSEID) adverts.pointer(down, at);
        } else {
            router->mouseButton(down, e.button.which == SDL_TOUCH_MOUSEID, at);
        }
    }

    // Touch positions come as fractions of the window.
    void handleFinger(Uint32 type, const SDL_TouchFingerEvent& e) {
        if (paused) return;
        const Engine::Vector2 at =
            scenePoint(e.x * static_cast<float>(windowWidth), e.y * static_cast<float>(windowHeight));
        if (adverts.holdsInput()) {
            if (e.touchId != SDL_MOUSE_TOUCHID && type != SDL_FINGERMOTION) adverts.pointer(type == SDL_FINGERDOWN, at);
            return;
        }
        const auto phase = type == SDL_FINGERDOWN     ? PointerRouter::TouchPhase::DOWN
                           : type == SDL_FINGERMOTION ? PointerRouter::TouchPhase::MOTION
                                                      : PointerRouter::TouchPhase::UP;
        router->touch(phase, e.touchId == SDL_MOUSE_TOUCHID, e.fingerId, at);
    }

    void setPaused(bool value) {
        if (value == paused) return;
        paused = value;
        if (paused) {
            router->cancelAll();
            session->pause(true);
        } else {
            session->pause(false);
            clock.reset(seconds());
            renderer.invalidate();
        }
    }

    // ---- the window's shape ----

    Engine::Vector2 scenePoint(float windowX, float windowY) const {
        return toScenePixels({windowX, windowY}, windowWidth, windowHeight, drawableWidth, drawableHeight, scene);
    }

    // Reads the window's size and gives the camera the scene's part of it (letterboxed to the portrait range).
    void measure(bool applyFitRule) {
        int w = 0, h = 0, dw = 0, dh = 0;
        window.windowSize(w, h);
        window.drawableSize(dw, dh);
        resize(w, h, dw, dh, applyFitRule);
    }

    // Gives the camera the scene's part of a window of these sizes (in window points and in pixels).
    void resize(int width, int height, int pixelWidth, int pixelHeight, bool applyFitRule) {
        windowWidth = width;
        windowHeight = height;
        drawableWidth = pixelWidth;
        drawableHeight = pixelHeight;
        scene = Render::sceneRect(drawableWidth, drawableHeight);
        Engine::Camera& camera = app().camera();
        camera.setScreenSize(scene.width, scene.height);
        if (applyFitRule) {
            const float size =
                session->design().layout.orthographicSize + (camera.aspect() < kNarrowAspect ? kNarrowExtraSize : 0.0f);
            camera.setOrthographicSize(size);
        }
        renderer.invalidate();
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
    s.session->quit();
    _state.reset();
    return 0;
}

}  // namespace Frontends::Sdl
