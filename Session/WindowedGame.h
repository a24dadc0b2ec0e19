// The game in a window: the loop every windowed frontend drives, so that a frontend only translates events, waits and
// swaps.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Math.h"
#include "Engine/Time.h"
#include "Platform/Audio/SoundSystem.h"
#include "Render/Renderer.h"
#include "Render/SceneView.h"
#include "Session/AdvertOverlay.h"
#include "Session/FrameClock.h"
#include "Session/GameSession.h"
#include "Session/PointerRouter.h"
#include "Session/ReminderToast.h"

namespace Engine {
class Application;
}

namespace Session {

/// A window's size, in the units its events give positions in (SDL's window points, the page's CSS
/// pixels) and in pixels of what is drawn (more of them on a high-DPI screen).
struct WindowSize {
    int width = 0;
    int height = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;

    bool operator==(const WindowSize&) const = default;
};

/// One event of the window's mouse or touch screen, at a point in window units.
struct PointerEvent {
    enum class Device { MOUSE, TOUCH };
    enum class Phase {
        DOWN,
        MOTION,
        UP,
        /// The platform took every pointer (a system gesture): nothing they did counts.
        CANCEL,
        /// The mouse left the window: a press it holds ends where the mouse was last seen, since its
        /// release outside is never reported. Only the game hears it, never an advert card.
        LEFT_WINDOW,
    };
    Device device = Device::MOUSE;
    Phase phase = Phase::DOWN;
    /// The platform's copy of an event of the other device (a touch's mouse copy): dropped, so that
    /// one finger never counts twice.
    bool synthetic = false;
    /// The platform's id of a touch's finger (none for the mouse).
    std::int64_t finger = 0;
    Engine::Vector2 at;
};

/// A key the game answers, named for what it does for the player rather than for a keyboard's key: each
/// frontend maps its own keys (Escape, Android's Back, a gamepad's button) onto these.
struct KeyEvent {
    enum class Key {
        /// Back: closes an advert card, a panel, or leaves the game for the menu.
        BACK,
    };
    Key key = Key::BACK;
    /// One of the platform's repeats of a key held down.
    bool repeat = false;
};

/// When the game next needs a frame: `nextWake`'s answer.
struct NextWake {
    /// Seconds from now until the next frame is due; Engine::kNeverDue: not before an event.
    double seconds = Engine::kNeverDue;
    /// The picture moves (or a finger is down): frames at the full rate. A frontend with frame pacing
    /// of its own (a browser's animation frames) takes its next frame; one that sleeps waits `seconds`.
    bool fullRate = false;
};

/// One game in one window, the same for the desktop and the browser. It owns the game session, the
/// renderer, the house adverts drawn over the game, the pointer router, the reminder toast, the loop's
/// clock, the sound system and the frame-time log.
///
/// A frontend makes one, hands the renderer its GL and font, `open`s the game with the design and the
/// services only it has, `start`s it at the window's size, shows a first picture, calls `beginFrames`,
/// and then: translates its events into `pointer`, `key`, `backKey`, `resize` and `pause`; asks
/// `nextWake` how long it may wait; calls `frame` when the wait is over. The picture is presented
/// through the `present` function given at construction, right after it is drawn.
///
/// `frame(now)` does, in this order:
///   1. a rest that ended because the game was due goes back to the full rate;
///   2. the clock's step: the real time since the last frame (see FrameClock);
///   3. the session's engine step, which reads the fingers and keys the events gave since;
///   4. the advert cards' step (a card that has just come up cancels the game's fingers);
///   5. the reminder poll (a due reminder joins this frame's picture);
///   6. the sound: a slice of sound making and the audio's own step;
///   7. the adverts' picture and the scene listed; only when the picture changed: drawn, presented and
///      written to the frame-time log;
///   8. the clock told whether the picture changed, sounds are still being made (both keep the full
///      rate) or a finger is down.
/// Events between two frames act at once, in the order they came, and count in the next frame's step.
/// Paused, no frame runs and no input reaches the game.
class WindowedGame {
public:
    /// `seconds`: a steady clock (the loop's); `present`: shows the frame just drawn (a swap), or
    /// nothing where the platform shows it itself when the frame returns.
    WindowedGame(std::function<double()> seconds, std::function<void()> present);
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    /// The renderer, to be given its GL context and font before the first picture.
    Render::Renderer& renderer() { return _renderer; }
    /// The sound system, to be started by the frontend when its device may open.
    Platform::Audio::SoundSystem& sound() { return _sound; }
    /// The house adverts drawn over the game (their service is the one the game is given).
    AdvertOverlay& adverts() { return _adverts; }

    /// Writes the frame-time log (see Render/FrameLog.h) to the file at `path`; false with a reason.
    bool openFrameLog(const std::string& path, std::string& error);
    /// Writes the frame-time log to the standard output (the browser's console).
    void logFramesToConsole();

    /// Makes the game session for `design` with the frontend's `parts`; the audio and the adverts
    /// are this object's own and are filled in here.
    void open(Scenes::GameDesign design, FrontendParts parts);
    /// Starts the session's application on its loading scene for a window of `size`.
    void start(std::uint64_t seed, const WindowSize& size);
    /// Runs the loading scene's few frames until it hands over, at most half a second of them, so that
    /// the player's first picture is the scene they left rather than an empty one.
    void runFirstFrames();
    /// Lists and draws the picture as it is, with no step (the window's first picture; the frontend
    /// presents it).
    void drawNow();
    /// The frames begin: the clock and the frame-time log count from `now`.
    void beginFrames(double now);
    /// Ends the game: the router, the toast, then the session (a frontend closes its window after).
    void close();

    /// The session (between `open` and `close`).
    GameSession& session() { return *_session; }
    /// The running application (between `start` and `close`).
    Engine::Application& app() { return _session->app(); }
    /// Whether the game asked to end (the menu's quit).
    bool quitRequested();

    /// One frame beginning at `now` (seconds of the steady clock), in the order above; true when it
    /// drew a picture. Nothing while paused.
    bool frame(double now);
    /// The platform paused (true: focus lost, minimised, hidden) or resumed the game. Pausing takes
    /// every finger away and the game saves; resuming starts the clock afresh and redraws all.
    void pause(bool paused);
    bool isPaused() const { return _paused; }
    /// The window has a new size: the camera gets the scene's part of it (letterboxed to the portrait
    /// range) and the camera fit rule (UI::CameraScript::FittedSize), and everything is drawn again.
    void resize(const WindowSize& size);
    /// A pointer event: to an advert card while one shows, else to the game's fingers.
    void pointer(const PointerEvent& event);
    /// A key event; true when the key is one the game answers (the frontend keeps it from the platform).
    bool key(const KeyEvent& event);
    /// The back key: to an advert card while one shows, else to the game.
    void backKey();
    /// Something came that may change what the game shows: back to the full rate (input does this itself).
    void wake() { _clock.wake(); }
    /// Draws everything again at the next frame (the window's picture was lost).
    void invalidate() { _renderer.invalidate(); }
    /// When the game next needs a frame, asked at `now`: a frame period after the last one while the
    /// picture moves; at rest, when the game, its adverts, a reminder or the music stream's feeding
    /// are due; paused, never.
    NextWake nextWake(double now);

    const WindowSize& size() const { return _size; }
    /// The scene's part of the window's pixels.
    Render::PixelRect scene() const { return _scene; }
    /// Frames made and frames drawn since the start.
    long long frames() const { return _frames; }
    long long draws() const { return _draws; }

private:
    Engine::Vector2 scenePoint(Engine::Vector2 windowPoint) const;
    void setSize(const WindowSize& size, bool applyFitRule);
    void logFrame(double began, double updated, double sounded, double drawn, double presented);

    std::function<double()> _seconds;
    std::function<void()> _present;
    Render::Renderer _renderer;
    Platform::Audio::SoundSystem _sound;
    AdvertOverlay _adverts;
    // The game, after the services it reaches (so that it goes before them).
    std::unique_ptr<GameSession> _session;
    std::optional<ReminderToast> _reminders;
    std::optional<PointerRouter> _router;
    FrameClock _clock;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> _frameLog{nullptr, &std::fclose};
    std::FILE* _frameLogTo = nullptr;
    WindowSize _size;
    Render::PixelRect _scene;
    Engine::Vector2 _lastMouse;
    bool _paused = false;
    long long _frames = 0;
    long long _draws = 0;
    double _startedAt = 0.0;
};

}  // namespace Session
