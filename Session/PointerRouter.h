// Turns a window's mouse and touch events into the engine's fingers, so that one finger counts once.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Engine/Math.h"
#include "Render/DrawList.h"

namespace Engine {
class Input;
}

namespace Session {

/// The game reads touches only, so the mouse goes in as a finger: the left button's down, motion and up
/// are a touch's began, moved and ended. The platform also copies every touch into a synthetic mouse event
/// (and may copy the mouse into a synthetic touch); the caller says which events are such copies, and the
/// router drops them, so one finger never counts twice. A mouse press while a real finger is down is
/// ignored: the finger is the first touch. Positions are pixels of the scene (see `toScenePixels`).
class PointerRouter {
public:
    /// The engine finger id that the mouse uses (touch fingers count up from 1).
    static constexpr int kMouseFinger = 1 << 20;

    explicit PointerRouter(Engine::Input& input) : _input(input) {}

    /// The left mouse button went down (`down`) or up at `pixels`; `synthetic` for a copy of a touch.
    void mouseButton(bool down, bool synthetic, Engine::Vector2 pixels);
    /// The mouse moved to `pixels`; reported only while the left button is held.
    void mouseMotion(bool synthetic, Engine::Vector2 pixels);

    enum class TouchPhase { DOWN, MOTION, UP };
    /// A touch finger event; `synthetic` for a copy of the mouse.
    void touch(TouchPhase phase, bool synthetic, std::int64_t fingerId, Engine::Vector2 pixels);

    /// Every finger down (and the mouse) is taken away: the window lost focus or the game was paused.
    void cancelAll();

    /// Whether any finger (or the pressed mouse) is down.
    bool anyDown() const { return _mouseDown || !_fingers.empty(); }

private:
    Engine::Input& _input;
    bool _mouseDown = false;
    std::vector<std::pair<std::int64_t, int>> _fingers;  // platform finger id, engine finger id
    int _nextFinger = 1;
};

/// Scene pixels (for the camera) of a point in window coordinates: scaled to the drawable's pixels (high
/// DPI) and moved by the scene rectangle's corner (letterbox).
Engine::Vector2 toScenePixels(Engine::Vector2 windowPoint, int windowWidth, int windowHeight, int drawableWidth,
                              int drawableHeight, Render::PixelRect scene);

}  // namespace Session
