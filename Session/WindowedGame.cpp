// The game in a window: its frame, pause, size, pointer and keys, and when it next needs a frame.
#include "Session/WindowedGame.h"

#include <cerrno>
#include <cstring>

#include "Engine/Application.h"
#include "Engine/Camera.h"
#include "Engine/Input.h"
#include "Engine/SceneManager.h"
#include "Platform/KeyValueStore.h"
#include "Render/FrameLog.h"
#include "Scenes/SceneIndex.h"
#include "Session/RestDue.h"
#include "UI/CameraScript.h"

namespace Session {

// Runs one game's loop body: events go between frames to the router, an advert card or the key
// input, and frame() then steps the session, adverts and sound and draws only if the renderer
// reports a changed picture. The calls have an order: open makes the session and the reminders,
// start makes the router and sets the first size, and beginFrames sets the clock. Frames and
// pointer events come after these, since they use the session and the router without a check.
// setSize writes _size and _scene together for drawing and for pointer mapping. While _paused is
// set, frame, pointer and backKey return at once.
WindowedGame::WindowedGame(std::function<double()> seconds, std::function<void()> present)
    : _seconds(std::move(seconds)), _present(std::move(present)) {}

WindowedGame::~WindowedGame() { close(); }

bool WindowedGame::openFrameLog(const std::string& path, std::string& error) {
    _frameLog.reset(std::fopen(path.c_str(), "w"));
    if (!_frameLog) {
        error = "cannot write the frame log " + path + ": " + std::strerror(errno);
        return false;
    }
    // frame() tests and writes through this raw pointer; _frameLog only owns a file, so stdout is
    // never closed by it.
    _frameLogTo = _frameLog.get();
    return true;
}

void WindowedGame::logFramesToConsole() {
    _frameLog.reset();
    _frameLogTo = stdout;
}

void WindowedGame::open(Scenes::GameDesign design, FrontendParts parts) {
    // The design is read here because the session takes it by move below.
    _adverts.configure(design.adverts.house);
    _renderer.setBackground(design.layout.backgroundTop, design.layout.backgroundBottom);
    parts.audio = &_sound.audio();
    parts.adverts = &_adverts.service();
    _session = std::make_unique<GameSession>(std::move(design), std::move(parts));
    // The toast keeps a reference into the session, so it is made after it and close() drops it
    // first.
    _reminders.emplace(_session->notifications());
}

void WindowedGame::start(std::uint64_t seed, const WindowSize& size) {
    const Render::PixelRect scene = Render::sceneRect(size.pixelWidth, size.pixelHeight);
    _session->start(seed, scene.width, scene.height);
    _router.emplace(app().input());
    // The scenes apply the camera fit rule themselves as they start.
    setSize(size, false);
}

void WindowedGame::runFirstFrames() {
    constexpr float kFirstFrames = 1.0f / 60.0f;
    // Fixed steps, 30 of 1/60 s at most, so the result does not depend on how long loading really
    // took.
    for (int i = 0; i < 30 && app().scenes().activeSceneIndex() == Scenes::LoadingSceneIndex; ++i)
        _session->step(kFirstFrames);
}

void WindowedGame::drawNow() {
    _renderer.setAdverts(_adverts.picture());
    // The answer is ignored: this picture is drawn even if nothing changed.
    _renderer.prepare(app(), _size.pixelWidth, _size.pixelHeight, _scene);
    _renderer.draw();
}

void WindowedGame::beginFrames(double now) {
    _clock.reset(now);
    _startedAt = now;
}

// May run twice, by the frontend and then by the destructor; resetting an empty holder does
// nothing.
void WindowedGame::close() {
    _router.reset();
    _reminders.reset();
    // The game goes first (its components may still reach the store and the audio as they end).
    _session.reset();
}

// The session is tested before app() is reached, so this may be asked before open and after close.
bool WindowedGame::quitRequested() { return _session && _session->isRunning() && app().isQuitRequested(); }

bool WindowedGame::frame(double now) {
    if (_paused) return false;
    // The rest just over was chosen for a wait of the game that ran out: what came due gets full-rate
    // frames to start moving in.
    if (_clock.restEndsForGame()) _clock.wake();
    const float dt = _clock.step(now);
    _session->step(dt);
    _adverts.step(dt, app(), _scene, *_router);
    // The poll itself asks only once a second.
    if (_reminders) _reminders->poll(now);
    // These readings split the frame for the log: the time before this one is the step, adverts
    // and reminder poll, then comes the sound, then listing and drawing together.
    const double updated = _seconds();
    _sound.frame(dt);
    const double sounded = _seconds();
    _renderer.setAdverts(_adverts.picture());
    const bool changed = _renderer.prepare(app(), _size.pixelWidth, _size.pixelHeight, _scene);
    ++_frames;
    if (changed) {
        _renderer.draw();
        ++_draws;
        const double drawn = _seconds();
        if (_present) _present();
        // With no present function the swap time is logged as zero.
        if (_frameLogTo) logFrame(now, updated, sounded, drawn, _present ? _seconds() : drawn);
    }
    // Sounds still to make keep the full rate, so that they are ready in a fraction of a second.
    _clock.frameDone(changed || _sound.isMaking(), _router->anyDown());
    return changed;
}

void WindowedGame::logFrame(double began, double updated, double sounded, double drawn, double presented) {
    Render::FrameTiming t;
    // Already counted up, so the first frame is 1; frames that drew nothing leave gaps in the
    // logged numbers.
    t.frame = _frames;
    t.seconds = began - _startedAt;
    t.updateMs = (updated - began) * 1000.0;
    t.audioMs = (sounded - updated) * 1000.0;
    t.drawMs = (drawn - sounded) * 1000.0;
    t.swapMs = (presented - drawn) * 1000.0;
    t.damagedPixels = _renderer.lastDamagedArea();
    t.framePixels = static_cast<long long>(_size.pixelWidth) * _size.pixelHeight;
    std::fprintf(_frameLogTo, "%s\n", Render::frameLogLine(t).c_str());
}

void WindowedGame::pause(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    if (paused) {
        // pointer() drops events during a pause, so a release could never reach a finger left down
        // here.
        _router->cancelAll();
        _session->pause(true);  // the game saves
    } else {
        _session->pause(false);
        // A fresh reading, so that the time spent away does not count as a frame.
        _clock.reset(_seconds());
        _renderer.invalidate();
    }
}

void WindowedGame::resize(const WindowSize& size) {
    setSize(size, true);
    wake();
}

void WindowedGame::setSize(const WindowSize& size, bool applyFitRule) {
    _size = size;
    _scene = Render::sceneRect(size.pixelWidth, size.pixelHeight);
    Engine::Camera& camera = app().camera();
    // Set before the fit, which reads the camera's aspect.
    camera.setScreenSize(_scene.width, _scene.height);
    if (applyFitRule)
        camera.setOrthographicSize(
            UI::CameraScript::FittedSize(_session->design().layout.orthographicSize, camera.aspect()));
    _renderer.invalidate();
}

Engine::Vector2 WindowedGame::scenePoint(Engine::Vector2 windowPoint) const {
    // With a window of 400 by 800 points drawn at 800 by 1600 pixels, point (100, 200) scales to
    // (200, 400) before the scene's corner moves it.
    return toScenePixels(windowPoint, _size.width, _size.height, _size.pixelWidth, _size.pixelHeight, _scene);
}

void WindowedGame::pointer(const PointerEvent& event) {
    using Phase = PointerEvent::Phase;
    if (_paused) return;
    wake();
    if (event.phase == Phase::CANCEL) {
        _router->cancelAll();
        return;
    }
    const bool mouse = event.device == PointerEvent::Device::MOUSE;
    // The event's own point is not used when the mouse leaves; the last one seen is.
    const Engine::Vector2 at = event.phase == Phase::LEFT_WINDOW ? _lastMouse : scenePoint(event.at);
    if (mouse) _lastMouse = at;
    if (_adverts.holdsInput()) {
        // A card takes presses and releases, never a motion nor a platform's copy.
        if (!event.synthetic && (event.phase == Phase::DOWN || event.phase == Phase::UP))
            _adverts.pointer(event.phase == Phase::DOWN, at);
        return;
    }
    if (mouse) {
        // Leaving the window is not DOWN, so it goes in as a release, just as UP does.
        if (event.phase == Phase::MOTION) _router->mouseMotion(event.synthetic, at);
        else _router->mouseButton(event.phase == Phase::DOWN, event.synthetic, at);
        return;
    }
    const auto phase = event.phase == Phase::DOWN     ? PointerRouter::TouchPhase::DOWN
                       : event.phase == Phase::MOTION ? PointerRouter::TouchPhase::MOTION
                                                      : PointerRouter::TouchPhase::UP;
    _router->touch(phase, event.synthetic, event.finger, at);
}

bool WindowedGame::key(const KeyEvent& event) {
    switch (event.key) {
        case KeyEvent::Key::BACK:
            // A repeat is still answered with true, but a held key acts once and cannot close a
            // panel and then leave the game.
            if (!event.repeat) backKey();
            return true;
    }
    return false;
}

void WindowedGame::backKey() {
    if (_paused || _adverts.backKey()) return;
    app().input().pressBackKey();
    wake();
}

NextWake WindowedGame::nextWake(double now) {
    NextWake next;
    if (_paused) return next;
    if (!_clock.isIdle()) {
        next.fullRate = true;
        next.seconds = _clock.waitBefore(now);
        return next;
    }
    const double gameDue =
        GameSecondsUntilDue(*_session, _adverts, _reminders ? &*_reminders : nullptr, _clock.lastFrameAt(), now);
    // The two waits have different origins: gameDue counts from the last frame, while the sound's
    // counts from now and is passed as a time on the clock.
    next.seconds = _clock.waitBefore(now, gameDue, now + _sound.secondsUntilDue());
    return next;
}

}  // namespace Session
