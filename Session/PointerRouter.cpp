// Mouse and touch events to engine fingers.
#include "Session/PointerRouter.h"

#include <algorithm>

#include "Engine/Input.h"

namespace Session {

// `_mouseDown` means that a press was passed on to the engine, not that the button is physically
// held.
void PointerRouter::mouseButton(bool down, bool synthetic, Engine::Vector2 pixels) {
    if (synthetic) return;
    if (down) {
        // A press refused here leaves `_mouseDown` false, so its motion and release are dropped
        // too and the engine never gets an end without a beginning.
        if (_mouseDown || !_fingers.empty()) return;
        _mouseDown = true;
        _input.fingerDown(kMouseFinger, pixels);
    } else if (_mouseDown) {
        _mouseDown = false;
        _input.fingerUp(kMouseFinger, pixels);
    }
}

void PointerRouter::mouseMotion(bool synthetic, Engine::Vector2 pixels) {
    if (synthetic || !_mouseDown) return;
    _input.fingerMove(kMouseFinger, pixels);
}

// Platform finger ids can be any 64-bit value, so each is paired with a small engine id at its
// down and looked up by it until its up.
void PointerRouter::touch(TouchPhase phase, bool synthetic, std::int64_t fingerId, Engine::Vector2 pixels) {
    if (synthetic) return;
    auto it = std::find_if(_fingers.begin(), _fingers.end(), [&](const auto& f) { return f.first == fingerId; });
    switch (phase) {
        case TouchPhase::DOWN:
            if (it != _fingers.end()) return;  // a repeated down for a finger already down
            // Engine ids run from 1 to `kMouseFinger` - 1 and then start at 1 again, so a touch
            // never takes the mouse's id.
            _fingers.emplace_back(fingerId, _nextFinger);
            _input.fingerDown(_nextFinger, pixels);
            // Engine ids stay small and are never reused while the engine may still report the old finger.
            _nextFinger = _nextFinger % (kMouseFinger - 1) + 1;
            return;
        case TouchPhase::MOTION:
            // A finger that is not in the list, such as one still on the glass after `cancelAll`,
            // is ignored until its next down.
            if (it != _fingers.end()) _input.fingerMove(it->second, pixels);
            return;
        case TouchPhase::UP:
            if (it == _fingers.end()) return;
            _input.fingerUp(it->second, pixels);
            _fingers.erase(it);
            return;
    }
}

// Both records are emptied as well, so the releases that arrive later for these fingers find
// nothing and are not reported a second time.
void PointerRouter::cancelAll() {
    if (_mouseDown) _input.fingerCancel(kMouseFinger);
    _mouseDown = false;
    for (const auto& f : _fingers) _input.fingerCancel(f.second);
    _fingers.clear();
}

Engine::Vector2 toScenePixels(Engine::Vector2 windowPoint, int windowWidth, int windowHeight, int drawableWidth,
                              int drawableHeight, Render::PixelRect scene) {
    // A window size of zero falls back to a scale of 1 instead of dividing by zero. With a window
    // 800 wide, a drawable 1600 wide and the scene at x = 40, a point at x = 100 becomes 100 × 2 -
    // 40 = 160.
    const float sx = windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1.0f;
    const float sy = windowHeight > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(windowHeight) : 1.0f;
    return {windowPoint.x * sx - static_cast<float>(scene.x), windowPoint.y * sy - static_cast<float>(scene.y)};
}

}  // namespace Session
