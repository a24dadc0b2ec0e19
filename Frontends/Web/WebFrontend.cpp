// The browser frontend: canvas and WebGL context, html5.h events, the engine's steps, drawing only what changed.
#include "Frontends/Web/WebFrontend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Camera.h"
#include "Engine/Input.h"
#include "Engine/Log.h"
#include "Engine/Node.h"
#include "Engine/SceneManager.h"
#include "Frontends/Web/BrowserServices.h"
#include "Frontends/Web/EmbeddedFont.h"
#include "Frontends/Web/LocalStorageItems.h"
#include "Platform/OpenAl/SoundSystem.h"
#include "Platform/WebStorageKeyValueStore.h"
#include "Render/FrameLog.h"
#include "Render/Renderer.h"
#include "Render/SceneView.h"
#include "Scenes/DesignFiles.h"
#include "Scenes/GameAssets.h"
#include "Scenes/GameDesign.h"
#include "Scenes/SceneIndex.h"
#include "Scenes/SceneSetup.h"
#include "Session/AdvertOverlay.h"
#include "Session/FrameClock.h"
#include "Session/GameSession.h"
#include "Session/PointerRouter.h"
#include "Session/ReminderToast.h"
#include "Session/RestDue.h"
#include "UI/CameraScript.h"

// The page's side of the frontend: it shows the first frame's arrival, a message in words when the game
// cannot run, and turns the browser's Back and the page's hiding into calls of the exported functions
// below. A history entry of the game's own is pushed first, so Back never leaves the page mid-game.
// The JavaScript bodies below are kept as written: the C++ formatter would break them.
// clang-format off
EM_JS(void, pipfold_page_first_frame, (), {
    if (typeof Module.pipfoldFirstFrame === "function") Module.pipfoldFirstFrame();
});
EM_JS(void, pipfold_page_fail, (const char* message), {
    if (typeof Module.pipfoldFail === "function") Module.pipfoldFail(UTF8ToString(message));
});
EM_JS(void, pipfold_page_listen, (), {
    if (!history.state || !history.state.pipfold) history.pushState({pipfold : true}, "");
    window.addEventListener("popstate", function() {
        history.pushState({pipfold : true}, "");
        Module._pipfold_web_back();
    });
    window.addEventListener("pagehide", function() { Module._pipfold_web_page_shown(0); });
    window.addEventListener("pageshow", function(e) {
        if (e.persisted) Module._pipfold_web_page_shown(1);
    });
});
EM_JS(void, pipfold_page_reload, (), { location.reload(); });
EM_JS(int, pipfold_page_wants_frame_log, (), { return /[?&]frame-log(=|&|$)/.test(location.search) ? 1 : 0; });
// clang-format on

namespace Frontends::Web {

namespace {

constexpr const char* kCanvas = "#canvas";
// Mouse events this soon after a touch are the browser's copies of it.
constexpr double kTouchCopyWindow = 1.0;

double seconds() { return emscripten_get_now() / 1000.0; }

using Session::FrameClock;
using Session::PointerRouter;

struct WebGame {
    WebOptions options;
    Render::Renderer renderer;
    LocalStorageItems storageItems;
    // Silent until the first touch (or click, or key), inside whose handler the page may start sound.
    Platform::OpenAl::SoundSystem sound;
    Session::AdvertOverlay adverts;
    BrowserLinkOpener links;
    std::unique_ptr<Session::GameSession> session;
    BrowserShareService shareSheet;
    std::optional<PointerRouter> router;
    std::optional<Session::ReminderToast> reminders;
    FrameClock clock;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    double cssWidth = 0.0, cssHeight = 0.0;
    int pixelWidth = 1, pixelHeight = 1;
    Render::PixelRect scene;
    bool paused = false;
    bool contextLost = false;
    bool framePending = false;
    long idleTimer = 0;
    bool firstFrameShown = false;
    double lastTouch = -1e9;
    Engine::Vector2 lastMouse;
    long long frames = 0;
    long long draws = 0;
    double startedAt = seconds();

    Engine::Application& app() { return session->app(); }

    // Where a world point is drawn, in CSS pixels from the canvas's top-left corner.
    Engine::Vector2 canvasPoint(Engine::Vector3 world) {
        const Engine::Vector3 screen = app().camera().worldToScreen(world);
        const double toCss = pixelWidth > 0 ? cssWidth / static_cast<double>(pixelWidth) : 1.0;
        return {static_cast<float>((screen.x + static_cast<float>(scene.x)) * toCss),
                static_cast<float>((screen.y + static_cast<float>(scene.y)) * toCss)};
    }

    // What the browser checks need to aim a finger and to see the game answer, as JSON: the scene, the
    // dice state, whether sound has started, the spawn point, the current group's first die and every
    // cell centre (points in CSS pixels of the canvas).
    std::string probe() {
        auto point = [](Engine::Vector2 p) {
            return "[" + std::to_string(std::lround(p.x * 10.0f) / 10.0) + "," +
                   std::to_string(std::lround(p.y * 10.0f) / 10.0) + "]";
        };
        Scenes::GameAssets& assets = session->assets();
        std::string json = "{\"scene\":" + std::to_string(app().scenes().activeSceneIndex()) +
                           ",\"diceState\":" + std::to_string(static_cast<int>(assets.diceData.DiceStat())) +
                           ",\"sound\":" + (sound.hasDevice() ? "true" : "false") +
                           ",\"spawn\":" + point(canvasPoint(assets.diceSpawnSettings.CurrentDicePosition())) +
                           ",\"firstDie\":";
        Engine::Node* group = assets.diceData.CurrentDiceGroup().get();
        Engine::Node* first = group != nullptr && group->childCount() > 0 ? group->child(0) : nullptr;
        json += first ? point(canvasPoint(first->position())) : "null";
        json += ",\"cells\":[";
        const auto& cells = session->scenes().cells();
        for (std::size_t r = 0; r < cells.size(); ++r) {
            json += r ? ",[" : "[";
            for (std::size_t c = 0; c < cells[r].size(); ++c) {
                Engine::Node* cell = cells[r][c].get();
                json += (c ? "," : "") + (cell ? point(canvasPoint(cell->position())) : std::string("null"));
            }
            json += "]";
        }
        return json + "]}";
    }

    Engine::Vector2 scenePoint(double cssX, double cssY) const {
        return Session::toScenePixels({static_cast<float>(cssX), static_cast<float>(cssY)}, static_cast<int>(cssWidth),
                                      static_cast<int>(cssHeight), pixelWidth, pixelHeight, scene);
    }

    // Sizes the canvas's pixels to its size on the page times the device pixel ratio, and gives the
    // camera the scene's part of it (letterboxed to the portrait range).
    void measure(bool applyFitRule) {
        double width = 0.0, height = 0.0;
        emscripten_get_element_css_size(kCanvas, &width, &height);
        const double ratio = emscripten_get_device_pixel_ratio();
        cssWidth = width;
        cssHeight = height;
        pixelWidth = std::max(1, static_cast<int>(std::lround(width * ratio)));
        pixelHeight = std::max(1, static_cast<int>(std::lround(height * ratio)));
        emscripten_set_canvas_element_size(kCanvas, pixelWidth, pixelHeight);
        scene = Render::sceneRect(pixelWidth, pixelHeight);
        Engine::Camera& camera = app().camera();
        camera.setScreenSize(scene.width, scene.height);
        if (applyFitRule) {
            // The camera fit rule of the scenes, for a canvas that changes its shape while the game runs.
            const float size = session->design().layout.orthographicSize +
                               (camera.aspect() < UI::CameraScript::NarrowAspect ? UI::CameraScript::ExtraSize : 0.0f);
            camera.setOrthographicSize(size);
        }
        renderer.invalidate();
    }

    void requestFrame();
    void scheduleNext();

    // Seconds of game time from the last frame until the game, its adverts or a reminder are due.
    double gameDue(double now) const {
        return Session::GameSecondsUntilDue(*session, adverts, reminders ? &*reminders : nullptr, clock.lastFrameAt(),
                                            now);
    }

    // Input arrived: back to the full rate at once.
    void wake() {
        clock.wake();
        requestFrame();
    }

    void setPaused(bool value) {
        if (value == paused) return;
        paused = value;
        if (paused) {
            router->cancelAll();
            session->pause(true);  // the game saves
            if (idleTimer) emscripten_clear_timeout(idleTimer);
            idleTimer = 0;
        } else {
            session->pause(false);
            clock.reset(seconds());
            renderer.invalidate();
            requestFrame();
        }
    }

    void backKey() {
        if (paused || adverts.backKey()) return;
        app().input().pressBackKey();
        wake();
    }

    // One frame, in the desktop's order: the engine's step of the real time that passed (it reads the
    // touches and keys the events gave), the advert cards, a due reminder, a slice of sound making and
    // the audio's own step, then a redraw only when the picture changed. The browser shows the picture
    // when the animation frame returns, so the frame-time log's swap is always 0 here.
    void frame() {
        const double began = seconds();
        const float dt = clock.step(began);
        session->step(dt);
        adverts.step(dt, app(), scene, *router);
        if (reminders) reminders->poll(began);
        const double updated = seconds();
        sound.frame(dt);
        const double sounded = seconds();
        renderer.setAdverts(adverts.picture());
        const bool changed = renderer.prepare(app(), pixelWidth, pixelHeight, scene);
        ++frames;
        if (changed) {
            renderer.draw();
            ++draws;
            if (options.frameLog) logFrame(began, updated, sounded, seconds());
        }
        // While sounds are still being made the loop keeps its full rate, so they are ready soon.
        clock.frameDone(changed || sound.isMaking(), router->anyDown());
        if (!firstFrameShown) {
            firstFrameShown = true;
            pipfold_page_first_frame();
        }
    }

    // One line of the frame-time log (see Render/FrameLog.h) on the console.
    void logFrame(double began, double updated, double sounded, double drawn) {
        Render::FrameTiming t;
        t.frame = frames;
        t.seconds = began - startedAt;
        t.updateMs = (updated - began) * 1000.0;
        t.audioMs = (sounded - updated) * 1000.0;
        t.drawMs = (drawn - sounded) * 1000.0;
        t.damagedPixels = renderer.lastDamagedArea();
        t.framePixels = static_cast<long long>(pixelWidth) * pixelHeight;
        std::printf("%s\n", Render::frameLogLine(t).c_str());
    }
};

WebGame* game = nullptr;

EM_BOOL onAnimationFrame(double, void*) {
    game->framePending = false;
    if (game->paused || game->contextLost) return EM_FALSE;
    game->frame();
    game->scheduleNext();
    return EM_FALSE;
}

void onIdleTimer(void*) {
    game->idleTimer = 0;
    // A wait of the game ran out: what came due gets full-rate frames to start moving in.
    if (game->clock.restEndsForGame()) game->clock.wake();
    game->requestFrame();
}

void WebGame::requestFrame() {
    if (framePending || paused || contextLost) return;
    if (idleTimer) emscripten_clear_timeout(idleTimer);
    idleTimer = 0;
    framePending = true;
    emscripten_request_animation_frame(&onAnimationFrame, nullptr);
}

// Full rate while the picture moves or a finger is down; when it rests, no animation frame is asked
// for until input comes (`wake`) or, on a timer, something is due: a wait of the game, the adverts' or a
// reminder's moment, the music stream's feeding.
void WebGame::scheduleNext() {
    if (paused || contextLost) return;
    if (!clock.isIdle()) {
        requestFrame();
        return;
    }
    if (idleTimer || framePending) return;
    const double now = seconds();
    const double wait = clock.waitBefore(now, gameDue(now), now + sound.secondsUntilDue());
    if (wait != Engine::kNeverDue) idleTimer = emscripten_set_timeout(&onIdleTimer, wait * 1000.0, nullptr);
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    WebGame& g = *game;
    g.lastTouch = seconds();
    g.sound.open();
    if (g.paused) return EM_TRUE;
    if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
        // The browser took the touches (a system gesture): nothing they did counts.
        g.router->cancelAll();
        g.wake();
        return EM_TRUE;
    }
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const Engine::Vector2 point = g.scenePoint(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
        if (g.adverts.holdsInput()) {
            if (type != EMSCRIPTEN_EVENT_TOUCHMOVE) g.adverts.pointer(type == EMSCRIPTEN_EVENT_TOUCHSTART, point);
            continue;
        }
        const auto phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? PointerRouter::TouchPhase::DOWN
                           : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? PointerRouter::TouchPhase::MOTION
                                                                : PointerRouter::TouchPhase::UP;
        g.router->touch(phase, false, t.identifier, point);
    }
    g.wake();
    // Handled here: the browser neither scrolls nor makes mouse copies of the touch.
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    WebGame& g = *game;
    if (g.paused) return EM_FALSE;
    const bool copyOfTouch = seconds() - g.lastTouch < kTouchCopyWindow;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) g.sound.open();
    Engine::Vector2 point = g.scenePoint(static_cast<double>(e->targetX), static_cast<double>(e->targetY));
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (e->button != 0) return EM_FALSE;
            if (g.adverts.holdsInput()) {
                if (!copyOfTouch) g.adverts.pointer(type == EMSCRIPTEN_EVENT_MOUSEDOWN, point);
            } else {
                g.router->mouseButton(type == EMSCRIPTEN_EVENT_MOUSEDOWN, copyOfTouch, point);
            }
            break;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (!g.adverts.holdsInput()) g.router->mouseMotion(copyOfTouch, point);
            break;
        case EMSCRIPTEN_EVENT_MOUSELEAVE:
            // A button let go outside the canvas is never reported: leaving it ends the press there.
            point = g.lastMouse;
            if (!g.adverts.holdsInput()) g.router->mouseButton(false, copyOfTouch, point);
            break;
        default: return EM_FALSE;
    }
    g.lastMouse = point;
    g.wake();
    return EM_TRUE;
}

EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* e, void*) {
    game->sound.open();
    if (std::string_view(e->key) != "Escape") return EM_FALSE;
    if (!e->repeat) game->backKey();
    return EM_TRUE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    game->measure(true);
    game->wake();
    return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    game->setPaused(e->hidden != 0);
    return EM_FALSE;
}

EM_BOOL onContextLost(int, const void*, void*) {
    // The game is saved at once; a page whose context comes back starts again from that save, since the
    // renderer's textures and programs are gone with the context.
    game->contextLost = true;
    game->session->pause(true);
    return EM_TRUE;
}

EM_BOOL onContextRestored(int, const void*, void*) {
    pipfold_page_reload();
    return EM_TRUE;
}

}  // namespace

WebOptions WebOptions::fromPage() {
    WebOptions options;
    options.frameLog = pipfold_page_wants_frame_log() != 0;
    return options;
}

bool Start(const WebOptions& options, std::string& error) {
    if (game) return true;
    Scenes::GameDesign design;
    if (!Scenes::GameDesign::fromFiles(Scenes::embeddedDesignFiles(), nlohmann::json::object(), design, error)) {
        error = "the design data is not usable: " + error;
        return false;
    }

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;  // every edge is anti-aliased by its shader
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    // The renderer may redraw only the damaged part of a frame over the one before it, so the browser
    // must keep the drawn frame rather than clear it after showing it.
    attributes.preserveDrawingBuffer = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        error = "WebGL is not available in this browser, or it is turned off.";
        pipfold_page_fail(error.c_str());
        return false;
    }
    emscripten_webgl_make_context_current(context);

    game = new WebGame();
    WebGame& g = *game;
    g.options = options;
    g.context = context;
    const std::span<const unsigned char> font = EmbeddedFont();
    std::string fontError;
    if (!g.renderer.font().loadBytes(std::vector<unsigned char>(font.begin(), font.end()), fontError))
        Engine::Log::warning("The game's font is not usable (" + fontError + "); the game is drawn without its text");
    if (!g.renderer.initGl(&emscripten_webgl1_get_proc_address, error)) {
        pipfold_page_fail(error.c_str());
        return false;
    }
    // The context preserves its drawing buffer (see above), as WebGL promises to.
    g.renderer.setScreenKeepsPicture();
    g.adverts.configure(design.adverts.house);
    g.renderer.setBackground(design.layout.backgroundTop, design.layout.backgroundBottom);

    Session::FrontendParts parts;
    parts.store = std::make_unique<Platform::WebStorageKeyValueStore>(g.storageItems);
    parts.audio = &g.sound.audio();
    parts.adverts = &g.adverts.service();
    parts.links = &g.links;
    parts.clipboard = [](std::string_view text) { return CopyToClipboard(text); };
    parts.clock = [] {
        return static_cast<long long>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count());
    };
    parts.share = &g.shareSheet;
    g.session = std::make_unique<Session::GameSession>(std::move(design), std::move(parts));
    // Without a share sheet the text goes to the session's clipboard share, toast and all.
    g.shareSheet.setFallback(&g.session->share());
    g.reminders.emplace(g.session->notifications());

    double width = 0.0, height = 0.0;
    emscripten_get_element_css_size(kCanvas, &width, &height);
    g.session->start(std::random_device{}(), std::max(1, static_cast<int>(width)),
                     std::max(1, static_cast<int>(height)));
    g.router.emplace(g.app().input());
    g.measure(false);

    // The loading scene hands over within a few frames: run them before the first picture, so the
    // player's first frame is the scene they left.
    constexpr float kFirstFrames = 1.0f / 60.0f;
    for (int i = 0; i < 30 && g.app().scenes().activeSceneIndex() == Scenes::LoadingSceneIndex; ++i)
        g.session->step(kFirstFrames);

    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_FALSE, &onTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_FALSE, &onTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_FALSE, &onTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, &onTouch);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, &onMouse);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_FALSE, &onMouse);
    emscripten_set_mouseup_callback(kCanvas, nullptr, EM_FALSE, &onMouse);
    emscripten_set_mouseleave_callback(kCanvas, nullptr, EM_FALSE, &onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, &onKeyDown);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, &onResize);
    emscripten_set_orientationchange_callback(
        nullptr, EM_FALSE,
        [](int, const EmscriptenOrientationChangeEvent*, void*) -> EM_BOOL { return onResize(0, nullptr, nullptr); });
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &onVisibility);
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_FALSE, &onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_FALSE, &onContextRestored);
    pipfold_page_listen();

    g.clock.reset(seconds());
    g.requestFrame();
    return true;
}

}  // namespace Frontends::Web

// Called by the page (see pipfold_page_listen) and by the browser tests.
extern "C" {

EMSCRIPTEN_KEEPALIVE void pipfold_web_back() {
    if (Frontends::Web::game) Frontends::Web::game->backKey();
}

EMSCRIPTEN_KEEPALIVE void pipfold_web_page_shown(int shown) {
    if (Frontends::Web::game) Frontends::Web::game->setPaused(shown == 0);
}

/// Frames stepped and frames drawn so far, for the check that an idle page draws nothing.
EMSCRIPTEN_KEEPALIVE double pipfold_web_frames() {
    return Frontends::Web::game ? static_cast<double>(Frontends::Web::game->frames) : 0.0;
}
EMSCRIPTEN_KEEPALIVE double pipfold_web_draws() {
    return Frontends::Web::game ? static_cast<double>(Frontends::Web::game->draws) : 0.0;
}

/// The layout the browser checks aim touches with (see `WebGame::probe`), as a malloc'ed string.
EMSCRIPTEN_KEEPALIVE char* pipfold_web_probe() {
    const std::string json = Frontends::Web::game ? Frontends::Web::game->probe() : std::string("null");
    char* copy = static_cast<char*>(std::malloc(json.size() + 1));
    if (copy) std::memcpy(copy, json.c_str(), json.size() + 1);
    return copy;
}
}
