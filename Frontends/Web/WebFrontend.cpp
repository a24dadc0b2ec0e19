// The browser frontend: canvas and WebGL context, html5.h events, the engine's steps, drawing only what changed.
#include "Frontends/Web/WebFrontend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Camera.h"
#include "Engine/Log.h"
#include "Engine/Node.h"
#include "Engine/SceneManager.h"
#include "Frontends/Web/BrowserServices.h"
#include "Frontends/Web/EmbeddedFont.h"
#include "Frontends/Web/LocalStorageItems.h"
#include "Platform/OpenAl/OpenAlAudioManager.h"
#include "Platform/WebStorageKeyValueStore.h"
#include "Scenes/GameAssets.h"
#include "Scenes/GameDesign.h"
#include "Scenes/SceneSetup.h"
#include "Session/DesignData.h"
#include "Session/WindowedGame.h"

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

using Session::PointerEvent;

struct WebGame {
    LocalStorageItems storageItems;
    BrowserLinkOpener links;
    BrowserShareService shareSheet;
    // The game in the canvas; the browser shows each drawn frame when the animation frame returns.
    Session::WindowedGame game{seconds, nullptr};
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    double cssWidth = 0.0;
    bool contextLost = false;
    bool framePending = false;
    long idleTimer = 0;
    bool firstFrameShown = false;
    double lastTouch = -1e9;

    Engine::Application& app() { return game.app(); }

    // Sound is silent until the first touch (or click, or key), inside whose handler the page may start it.
    void openSound() {
        if (!game.sound().isOpen()) game.sound().start(std::make_unique<Platform::OpenAl::OpenAlAudioManager>());
    }

    // Where a world point is drawn, in CSS pixels from the canvas's top-left corner.
    Engine::Vector2 canvasPoint(Engine::Vector3 world) {
        const Engine::Vector3 screen = app().camera().worldToScreen(world);
        const Render::PixelRect scene = game.scene();
        const int pixelWidth = game.size().pixelWidth;
        const double toCss = pixelWidth > 0 ? cssWidth / static_cast<double>(pixelWidth) : 1.0;
        return {static_cast<float>((screen.x + static_cast<float>(scene.x)) * toCss),
                static_cast<float>((screen.y + static_cast<float>(scene.y)) * toCss)};
    }

    // What the browser checks need to aim a finger and to see the game answer, as JSON: the scene, the
    // dice state, whether sound has started, the spawn point, the current group's first die and every
    // cell centre (points in CSS pixels of the canvas, to a tenth of a pixel).
    nlohmann::json probe() {
        const auto point = [this](Engine::Vector3 world) {
            const Engine::Vector2 p = canvasPoint(world);
            return nlohmann::json::array({std::lround(p.x * 10.0f) / 10.0, std::lround(p.y * 10.0f) / 10.0});
        };
        Scenes::GameAssets& assets = game.session().assets();
        nlohmann::json json;
        json["scene"] = app().scenes().activeSceneIndex();
        json["diceState"] = static_cast<int>(assets.diceData.DiceStat());
        json["sound"] = game.sound().hasDevice();
        json["spawn"] = point(assets.diceSpawnSettings.CurrentDicePosition());
        Engine::Node* group = assets.diceData.CurrentDiceGroup().get();
        Engine::Node* first = group != nullptr && group->childCount() > 0 ? group->child(0) : nullptr;
        json["firstDie"] = first ? point(first->position()) : nlohmann::json(nullptr);
        nlohmann::json& cells = json["cells"] = nlohmann::json::array();
        for (const auto& row : game.session().scenes().cells()) {
            nlohmann::json& line = cells.emplace_back(nlohmann::json::array());
            for (const auto& cell : row) line.push_back(cell ? point(cell->position()) : nlohmann::json(nullptr));
        }
        return json;
    }

    // Sizes the canvas's pixels to its size on the page times the device pixel ratio.
    Session::WindowSize measure() {
        double width = 0.0, height = 0.0;
        emscripten_get_element_css_size(kCanvas, &width, &height);
        const double ratio = emscripten_get_device_pixel_ratio();
        cssWidth = width;
        Session::WindowSize size;
        size.width = static_cast<int>(width);
        size.height = static_cast<int>(height);
        size.pixelWidth = std::max(1, static_cast<int>(std::lround(width * ratio)));
        size.pixelHeight = std::max(1, static_cast<int>(std::lround(height * ratio)));
        emscripten_set_canvas_element_size(kCanvas, size.pixelWidth, size.pixelHeight);
        return size;
    }

    void requestFrame();
    void scheduleNext();

    void setPaused(bool value) {
        if (value == game.isPaused()) return;
        game.pause(value);
        if (value) {
            if (idleTimer) emscripten_clear_timeout(idleTimer);
            idleTimer = 0;
        } else {
            requestFrame();
        }
    }

    void backKey() {
        game.backKey();
        requestFrame();
    }

    void frame() {
        game.frame(seconds());
        if (!firstFrameShown) {
            firstFrameShown = true;
            pipfold_page_first_frame();
        }
    }
};

WebGame* web = nullptr;

EM_BOOL onAnimationFrame(double, void*) {
    web->framePending = false;
    if (web->game.isPaused() || web->contextLost) return EM_FALSE;
    web->frame();
    web->scheduleNext();
    return EM_FALSE;
}

void onIdleTimer(void*) {
    web->idleTimer = 0;
    web->requestFrame();
}

void WebGame::requestFrame() {
    if (framePending || game.isPaused() || contextLost) return;
    if (idleTimer) emscripten_clear_timeout(idleTimer);
    idleTimer = 0;
    framePending = true;
    emscripten_request_animation_frame(&onAnimationFrame, nullptr);
}

// Full rate while the picture moves or a finger is down: the next animation frame. At rest no animation
// frame is asked for until input comes or, on a timer, the game next needs one.
void WebGame::scheduleNext() {
    if (game.isPaused() || contextLost) return;
    const Session::NextWake next = game.nextWake(seconds());
    if (next.fullRate) {
        requestFrame();
        return;
    }
    if (idleTimer || framePending) return;
    if (next.seconds != Engine::kNeverDue)
        idleTimer = emscripten_set_timeout(&onIdleTimer, next.seconds * 1000.0, nullptr);
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    WebGame& w = *web;
    w.lastTouch = seconds();
    w.openSound();
    PointerEvent pointer;
    pointer.device = PointerEvent::Device::TOUCH;
    pointer.phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? PointerEvent::Phase::DOWN
                    : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? PointerEvent::Phase::MOTION
                    : type == EMSCRIPTEN_EVENT_TOUCHEND  ? PointerEvent::Phase::UP
                                                         : PointerEvent::Phase::CANCEL;
    if (pointer.phase == PointerEvent::Phase::CANCEL) {
        w.game.pointer(pointer);
    } else {
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            pointer.finger = t.identifier;
            pointer.at = {static_cast<float>(t.targetX), static_cast<float>(t.targetY)};
            w.game.pointer(pointer);
        }
    }
    w.requestFrame();
    // Handled here: the browser neither scrolls nor makes mouse copies of the touch.
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    WebGame& w = *web;
    if (w.game.isPaused()) return EM_FALSE;
    PointerEvent pointer;
    pointer.device = PointerEvent::Device::MOUSE;
    pointer.synthetic = seconds() - w.lastTouch < kTouchCopyWindow;
    pointer.at = {static_cast<float>(e->targetX), static_cast<float>(e->targetY)};
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) w.openSound();
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (e->button != 0) return EM_FALSE;
            pointer.phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PointerEvent::Phase::DOWN : PointerEvent::Phase::UP;
            break;
        case EMSCRIPTEN_EVENT_MOUSEMOVE: pointer.phase = PointerEvent::Phase::MOTION; break;
        case EMSCRIPTEN_EVENT_MOUSELEAVE: pointer.phase = PointerEvent::Phase::LEFT_WINDOW; break;
        default: return EM_FALSE;
    }
    w.game.pointer(pointer);
    w.requestFrame();
    return EM_TRUE;
}

EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* e, void*) {
    web->openSound();
    if (std::string_view(e->key) != "Escape") return EM_FALSE;
    web->game.key({Session::KeyEvent::Key::BACK, e->repeat != 0});
    web->requestFrame();
    return EM_TRUE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    web->game.resize(web->measure());
    web->requestFrame();
    return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    web->setPaused(e->hidden != 0);
    return EM_FALSE;
}

EM_BOOL onContextLost(int, const void*, void*) {
    // The game is saved at once; a page whose context comes back starts again from that save, since the
    // renderer's textures and programs are gone with the context.
    web->contextLost = true;
    web->game.session().pause(true);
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
    if (web) return true;
    Scenes::GameDesign design;
    if (!Session::ReadGameDesign({}, design, error)) return false;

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

    web = new WebGame();
    WebGame& w = *web;
    w.context = context;
    if (options.frameLog) w.game.logFramesToConsole();
    Render::Renderer& renderer = w.game.renderer();
    const std::span<const unsigned char> font = EmbeddedFont();
    std::string fontError;
    if (!renderer.font().loadBytes(std::vector<unsigned char>(font.begin(), font.end()), fontError))
        Engine::Log::warning("The game's font is not usable (" + fontError + "); the game is drawn without its text");
    if (!renderer.initGl(&emscripten_webgl1_get_proc_address, error)) {
        pipfold_page_fail(error.c_str());
        return false;
    }
    // The context preserves its drawing buffer (see above), as WebGL promises to.
    renderer.setScreenKeepsPicture();

    Session::FrontendParts parts;
    parts.store = std::make_unique<Platform::WebStorageKeyValueStore>(w.storageItems);
    parts.links = &w.links;
    parts.clipboard = [](std::string_view text) { return CopyToClipboard(text); };
    parts.clock = [] {
        return static_cast<long long>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count());
    };
    parts.share = &w.shareSheet;
    w.game.open(std::move(design), std::move(parts));
    // Without a share sheet the text goes to the session's clipboard share, toast and all.
    w.shareSheet.setFallback(&w.game.session().share());

    w.game.start(std::random_device{}(), w.measure());
    w.game.runFirstFrames();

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

    w.game.beginFrames(seconds());
    w.requestFrame();
    return true;
}

}  // namespace Frontends::Web

// Called by the page (see pipfold_page_listen) and by the browser tests.
extern "C" {

EMSCRIPTEN_KEEPALIVE void pipfold_web_back() {
    if (Frontends::Web::web) Frontends::Web::web->backKey();
}

EMSCRIPTEN_KEEPALIVE void pipfold_web_page_shown(int shown) {
    if (Frontends::Web::web) Frontends::Web::web->setPaused(shown == 0);
}

/// Frames stepped and frames drawn so far, for the check that an idle page draws nothing.
EMSCRIPTEN_KEEPALIVE double pipfold_web_frames() {
    return Frontends::Web::web ? static_cast<double>(Frontends::Web::web->game.frames()) : 0.0;
}
EMSCRIPTEN_KEEPALIVE double pipfold_web_draws() {
    return Frontends::Web::web ? static_cast<double>(Frontends::Web::web->game.draws()) : 0.0;
}

/// The layout the browser checks aim touches with (see `WebGame::probe`), as a malloc'ed string.
EMSCRIPTEN_KEEPALIVE char* pipfold_web_probe() {
    const std::string json = Frontends::Web::web ? Frontends::Web::web->probe().dump() : std::string("null");
    char* copy = static_cast<char*>(std::malloc(json.size() + 1));
    if (copy) std::memcpy(copy, json.c_str(), json.size() + 1);
    return copy;
}
}
