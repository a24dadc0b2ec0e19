// The desktop frontend: window, GL, events, the engine's steps, audio, and drawing only what changed.
#include "Frontends/Sdl/SdlFrontend.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <random>
#include <thread>

#include "Engine/Application.h"
#include "Engine/Input.h"
#include "Engine/Log.h"
#include "Frontends/Sdl/AdvertOverlay.h"
#include "Frontends/Sdl/DesignFolder.h"
#include "Frontends/Sdl/DesktopLinkOpener.h"
#include "Frontends/Sdl/FontLocation.h"
#include "Frontends/Sdl/FrameClock.h"
#include "Frontends/Sdl/GlDriverWarmUp.h"
#include "Frontends/Sdl/GlWindow.h"
#include "Frontends/Sdl/LateAudio.h"
#include "Frontends/Sdl/PointerRouter.h"
#include "Frontends/Sdl/ReminderToast.h"
#include "Platform/OpenAl/OpenAlAudioManager.h"
#include "Platform/ClipboardShareService.h"
#include "Platform/LocalGameServices.h"
#include "Platform/OpenAl/SoundBankLoader.h"
#include "Platform/Sqlite/SqliteKeyValueStore.h"
#include "Platform/StoredLocalNotifications.h"
#include "Render/Renderer.h"
#include "Render/SceneView.h"
#include "Save/SaveSystem.h"
#include "Scenes/DesignFiles.h"
#include "Scenes/GameAssets.h"
#include "Scenes/GameDesign.h"
#include "Scenes/SceneIndex.h"
#include "Scenes/SceneSetup.h"
#include "Sound/SoundController.h"

namespace Frontends::Sdl {

namespace {

// The camera fit rule for a window that changes its shape while the game runs: narrow screens see 1.4
// more world units of half height (the scene builder applies the same rule when a scene starts).
constexpr float kNarrowAspect = 0.51f;
constexpr float kNarrowExtraSize = 1.4f;

double seconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// Microseconds of the wall clock, for the start-up trace that the measuring script compares.
long long wallMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

struct SdlFrontend::State {
    GlWindow window;
    Render::Renderer renderer;
    Scenes::GameDesign design;
    std::unique_ptr<Platform::SqliteKeyValueStore> store;
    LateAudio lateAudio;
    std::unique_ptr<Platform::OpenAl::OpenAlAudioManager> audio;
    std::unique_ptr<Platform::OpenAl::SoundBankLoader> sounds;
    // The house adverts: drawn over the game, and holding the pointer while one of their cards shows.
    AdvertOverlay adverts;
    // The menu's outward services, all kept on this device (the leaderboard and the reminder in the store).
    std::unique_ptr<Platform::LocalGameServices> gameServices;
    Platform::ClipboardShareService share;
    DesktopLinkOpener links;
    std::unique_ptr<Platform::StoredLocalNotifications> notifications;
    std::optional<ReminderToast> reminders;
    std::unique_ptr<Scenes::GameAssets> assets;
    std::unique_ptr<Scenes::SceneSetup> scenes;
    std::unique_ptr<Engine::Application> app;
    std::optional<PointerRouter> router;
    FrameClock clock;
    int windowWidth = 0, windowHeight = 0;
    int drawableWidth = 0, drawableHeight = 0;
    Render::PixelRect scene;
    bool paused = false;
    bool quit = false;
    bool sdlStarted = false;

    // Loads the font and its first glyphs, and warms the GL driver, while the window is being made (see `run`).
    std::thread firstFrame;
    GlDriverWarmUp glWarmUp;

    void joinFirstFrame() {
        if (firstFrame.joinable()) firstFrame.join();
    }

    ~State() {
        joinFirstFrame();
        // The game goes first (its components may still reach the store and the audio as they end).
        app.reset();
        scenes.reset();
        assets.reset();
        if (Save::SaveSystem::Store() == store.get()) Save::SaveSystem::SetStore(nullptr);
        if (Sound::SoundController::Audio() == &lateAudio) Sound::SoundController::SetAudioManager(nullptr);
        sounds.reset();
        audio.reset();
        reminders.reset();
        notifications.reset();
        gameServices.reset();
        store.reset();
        window.close();
        if (sdlStarted) SDL_Quit();
    }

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
        Engine::Camera& camera = app->camera();
        camera.setScreenSize(scene.width, scene.height);
        if (applyFitRule) {
            const float size = design.layout.orthographicSize + (camera.aspect() < kNarrowAspect ? kNarrowExtraSize : 0.0f);
            camera.setOrthographicSize(size);
        }
        renderer.invalidate();
    }

    void setPaused(bool value) {
        if (value == paused) return;
        paused = value;
        if (paused) {
            router->cancelAll();
            app->pause(true);
        } else {
            app->pause(false);
            clock.reset(seconds());
            renderer.invalidate();
        }
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                quit = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                setPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                setPaused(false);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        setPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        setPaused(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        measure(true);
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        renderer.invalidate();
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        quit = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) &&
                    !adverts.backKey())
                    app->input().pressBackKey();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && !paused && adverts.holdsInput()) {
                    if (e.button.which != SDL_TOUCH_MOUSEID)
                        adverts.pointer(e.type == SDL_MOUSEBUTTONDOWN,
                                        scenePoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                } else if (e.button.button == SDL_BUTTON_LEFT && !paused)
                    router->mouseButton(e.type == SDL_MOUSEBUTTONDOWN, e.button.which == SDL_TOUCH_MOUSEID,
                                        scenePoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (!paused && !adverts.holdsInput())
                    router->mouseMotion(e.motion.which == SDL_TOUCH_MOUSEID,
                                        scenePoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (paused) break;
                if (adverts.holdsInput()) {
                    if (e.tfinger.touchId != SDL_MOUSE_TOUCHID && e.type != SDL_FINGERMOTION)
                        adverts.pointer(e.type == SDL_FINGERDOWN, scenePoint(e.tfinger.x * static_cast<float>(windowWidth),
                                                                            e.tfinger.y * static_cast<float>(windowHeight)));
                    break;
                }
                const auto phase = e.type == SDL_FINGERDOWN     ? PointerRouter::TouchPhase::DOWN
                                   : e.type == SDL_FINGERMOTION ? PointerRouter::TouchPhase::MOTION
                                                                : PointerRouter::TouchPhase::UP;
                // Touch positions come as fractions of the window.
                router->touch(phase, e.tfinger.touchId == SDL_MOUSE_TOUCHID, e.tfinger.fingerId,
                              scenePoint(e.tfinger.x * static_cast<float>(windowWidth),
                                         e.tfinger.y * static_cast<float>(windowHeight)));
                break;
            }
            default:
                break;
        }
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

    void frame() {
        const float dt = clock.step(seconds());
        app->step(dt);
        adverts.step(dt, *app, scene, *router);
        // A due reminder joins this frame's picture; the poll itself asks only once a second.
        if (reminders) reminders->poll(seconds());
        if (audio) {
            if (sounds) sounds->deliver(*audio);
            audio->update(dt);
        }
        renderer.setAdverts(adverts.picture());
        const bool changed = renderer.prepare(*app, drawableWidth, drawableHeight, scene);
        if (changed) {
            renderer.draw();
            window.swap();
        }
        clock.frameDone(changed, router->anyDown());
    }
};

SdlFrontend::SdlFrontend(CommandLine options) : _options(std::move(options)) {}
SdlFrontend::~SdlFrontend() = default;

int SdlFrontend::run(std::ostream& err) {
    const bool trace = std::getenv("PIPFOLD_STARTUP_TRACE") != nullptr;
    // With PIPFOLD_STARTUP_TRACE set, each step of the start-up is timed from here (on stderr).
    const double t0 = seconds();
    if (trace) std::fprintf(stderr, "pipfold: start-up began at %lld us\n", wallMicros());
    auto mark = [&](const char* what) {
        if (trace) std::fprintf(stderr, "pipfold: %-14s %7.2f ms\n", what, (seconds() - t0) * 1000.0);
    };
    _state = std::make_unique<State>();
    State& s = *_state;

    // Most of the start-up waits on the display and the GL driver. Two side threads start at once: one
    // loads the font and rasterises the glyphs of the numbers and captions, one loads and warms the GL
    // driver with a context of its own. The game itself runs on this thread only, and nothing here
    // touches the font until `joinFirstFrame`.
    s.glWarmUp.start();
    const std::string fontPath = FindFont();
    s.firstFrame = std::thread([&s, &fontPath, &mark] {
        s.renderer.loadFont(fontPath);
        s.renderer.font().rasteriseAhead(" 0123456789+ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        mark("font");
    });
    // The side thread reads this function's locals: whichever way it returns, the thread ends first.
    struct JoinFirstFrame {
        std::unique_ptr<State>& state;
        ~JoinFirstFrame() {
            if (state) state->joinFirstFrame();
        }
    } joinOnReturn{_state};

    // The design data first: a bad design file is the player's to fix, before any window opens.
    Scenes::Json overrides = Scenes::Json::object();
    std::string error;
    if (!_options.designDir.empty() && !ReadDesignFolder(_options.designDir, overrides, error)) {
        err << "pipfold: " << error << '\n';
        return 1;
    }
    if (!Scenes::GameDesign::fromFiles(Scenes::embeddedDesignFiles(), overrides, s.design, error)) {
        err << "pipfold: the design data is not usable: " << error << '\n';
        return 1;
    }
    s.adverts.configure(s.design.adverts.house);

    std::string dataDir = _options.dataDir;
    if (dataDir.empty()) {
        // The per-user folder is found from the environment alone, before SDL starts.
        if (char* pref = SDL_GetPrefPath("Pipfold", "Pipfold")) {
            dataDir = pref;
            SDL_free(pref);
        } else {
            err << "pipfold: there is no per-user data folder (" << SDL_GetError()
                << "); give one with --data-dir DIR\n";
            return 1;
        }
    }
    s.store = std::make_unique<Platform::SqliteKeyValueStore>(dataDir);
    Save::SaveSystem::SetStore(s.store.get());
    Sound::SoundController::SetAudioManager(&s.lateAudio);
    s.gameServices = std::make_unique<Platform::LocalGameServices>(*s.store);
    // SDL keeps its own copy of the text; it fails only when there is no clipboard to reach.
    s.share.setClipboard(
        [](std::string_view text) { return SDL_SetClipboardText(std::string(text).c_str()) == 0; });
    // Reminders are timed in wall-clock seconds, so one due tomorrow stays due tomorrow across restarts.
    s.notifications = std::make_unique<Platform::StoredLocalNotifications>(*s.store, [] {
        return static_cast<long long>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    });
    s.reminders.emplace(*s.notifications);

    const std::uint64_t seed = _options.seed ? *_options.seed : std::random_device{}();
    s.assets = std::make_unique<Scenes::GameAssets>(s.design);
    s.scenes = std::make_unique<Scenes::SceneSetup>(
        *s.assets, s.design,
        Scenes::Services{&s.adverts.service(), s.gameServices.get(), &s.share, &s.links, s.notifications.get()});
    s.app = std::make_unique<Engine::Application>(seed);
    s.router.emplace(s.app->input());
    s.renderer.setBackground(s.design.layout.backgroundTop, s.design.layout.backgroundBottom);
    // The window will most likely be the size asked for; the game starts at that size and is measured
    // again once the window is there.
    s.resize(_options.width, _options.height, _options.width, _options.height, false);
    mark("game-objects");

    // The game reads touches only; SDL is told not to turn the mouse into touches (we do that, once)
    // and touches that still arrive as mouse copies are dropped by the router.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        s.joinFirstFrame();
        err << "pipfold: SDL cannot start its video: " << SDL_GetError() << '\n';
        return 1;
    }
    s.sdlStarted = true;
    mark("sdl-init");
    const bool windowOpen = s.window.open("Pipfold", _options.width, _options.height, true, error);
    mark("window");
    if (!windowOpen || !s.renderer.initGl(GlWindow::loader(), error)) {
        s.joinFirstFrame();
        err << "pipfold: " << error << '\n';
        return 1;
    }
    mark("gl-init");
    s.joinFirstFrame();
    mark("joined");

    s.scenes->registerScenes(*s.app);
    s.app->scenes().loadScene(Scenes::LoadingSceneIndex);
    // The loading scene hands over within a few frames: run them before the first picture, so the
    // player's first frame is the scene they left (the loading scene has nothing to show for 50 ms).
    constexpr float kFirstFrames = 1.0f / 60.0f;
    for (int i = 0; i < 30 && s.app->scenes().activeSceneIndex() == Scenes::LoadingSceneIndex; ++i)
        s.app->step(kFirstFrames);
    mark("scene-steps");
    s.renderer.prepare(*s.app, s.drawableWidth, s.drawableHeight, s.scene);
    mark("prepare");

    // A window of another size than asked for (a window manager's choice, a high-DPI drawable) gets
    // the camera rule and a new listing.
    int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
    s.window.windowSize(width, height);
    s.window.drawableSize(pixelWidth, pixelHeight);
    if (width != s.windowWidth || height != s.windowHeight || pixelWidth != s.drawableWidth ||
        pixelHeight != s.drawableHeight) {
        s.resize(width, height, pixelWidth, pixelHeight, true);
        s.renderer.prepare(*s.app, s.drawableWidth, s.drawableHeight, s.scene);
    }
    s.renderer.draw();
    mark("draw");
    s.window.swap();
    mark("swap");
    s.window.show();
    mark("show");
    if (trace) std::fprintf(stderr, "pipfold: first frame at %lld us\n", wallMicros());
    // The window's context holds the driver now, so the warm-up's display can go.
    s.glWarmUp.finish();
    if (trace)
        std::fprintf(stderr, "pipfold: GL warm-up %s in %.2f ms on its side thread\n",
                     s.glWarmUp.warmed() ? "drew" : "did not draw", s.glWarmUp.milliseconds());
    // The sound device opens once the first frame is on screen, and the sounds are synthesised on a
    // worker thread from here on: effects arrive first, then the music.
    s.audio = std::make_unique<Platform::OpenAl::OpenAlAudioManager>();
    s.lateAudio.attach(s.audio.get());
    s.sounds = std::make_unique<Platform::OpenAl::SoundBankLoader>();
    s.clock.reset(seconds());

    while (!s.quit) {
        // Wait for the next frame's time (an event in the low rate brings the next frame forward).
        for (;;) {
            const double left = s.paused ? FrameClock::kIdlePeriod * 5.0 : s.clock.waitBefore(seconds());
            if (left <= 0.0005) break;
            const int ms = static_cast<int>(std::ceil(left * 1000.0));
            if (SDL_WaitEventTimeout(nullptr, ms) == 0) {
                if (s.paused) continue;
                break;
            }
            const bool any = s.pump();
            if (s.quit) break;
            if (any && s.clock.isIdle() && !s.paused) {
                s.clock.wake();
                break;
            }
        }
        s.pump();
        if (s.quit) break;
        if (s.paused) {
            s.clock.reset(seconds());
            continue;
        }
        s.frame();
    }
    // Closing the window is the application's quit: the game saves as it ends.
    s.app->quit();
    _state.reset();
    return 0;
}

}  // namespace Frontends::Sdl
