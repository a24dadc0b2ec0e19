// Touch and key input of one frame, fed by the frontend before each step.
#pragma once

#include <vector>

#include "Engine/Math.h"

namespace Engine {

/// Phase of a touch in the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen in the current frame; positions in screen pixels, y running down.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    /// Movement since the previous frame, in pixels.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

/// The input state that components read during a frame.
///
/// Frontends report raw finger events at any time between steps (fingerDown, fingerMove, fingerUp,
/// pressBackKey); at the start of each step the engine turns them into this frame's touch list:
/// a finger put down reports Began, then Moved in frames where it moved and Stationary otherwise, and
/// Ended (or Canceled) in the frame after it was lifted; it is gone the frame after that. A finger put
/// down and lifted between two steps still reports Began in one frame and Ended in the next, so no tap is
/// lost. Alternatively setFrameTouches gives the next frame's list verbatim.
class Input {
public:
    /// Number of touches in this frame.
    int touchCount() const { return static_cast<int>(_touches.size()); }
    /// Touch i of this frame (0 <= i < touchCount()), in the order the fingers went down.
    const Touch& getTouch(int i) const { return _touches.at(static_cast<std::size_t>(i)); }
    /// All touches of this frame.
    const std::vector<Touch>& touches() const { return _touches; }
    /// Whether the back key (Escape on desktop) went down in this frame.
    bool backKeyDown() const { return _backKeyDown; }

    /// Frontend: a finger touched the screen at `pixels`.
    void fingerDown(int fingerId, Vector2 pixels);
    /// Frontend: a finger moved to `pixels`.
    void fingerMove(int fingerId, Vector2 pixels);
    /// Frontend: a finger left the screen at `pixels`.
    void fingerUp(int fingerId, Vector2 pixels);
    /// Frontend: the system took a finger away (the touch is reported Canceled).
    void fingerCancel(int fingerId);
    /// Frontend: the back key went down (reported by backKeyDown() in the next frame).
    void pressBackKey();
    /// Frontend or test: the next frame's touches exactly as given (replaces the finger tracking for that frame).
    void setFrameTouches(std::vector<Touch> touches);

    /// Engine: turns the reported events into this frame's state; called once at the start of each step.
    void beginFrame();
    /// Forgets every finger and key (used when the application is paused or the scene changes hands).
    void reset();

private:
    struct Finger {
        int fingerId = 0;
        Vector2 position;
        Vector2 reportedPosition;  // position already reported in a frame
        bool began = false;        // Began not yet reported
        bool lifted = false;
        bool canceled = false;
    };
    Finger* findFinger(int fingerId);

    std::vector<Finger> _fingers;
    std::vector<Touch> _touches;
    std::vector<Touch> _scripted;
    bool _hasScripted = false;
    bool _backKeyPending = false;
    bool _backKeyDown = false;
};

}  // namespace Engine
