// Turns the finger events reported between steps into one frame's list of touches.
#include "Engine/Input.h"

#include <algorithm>
#include <utility>

namespace Engine {

Input::Finger* Input::findFinger(int fingerId) {
    for (Finger& f : _fingers)
        if (f.fingerId == fingerId && !f.lifted) return &f;
    return nullptr;
}

void Input::fingerDown(int fingerId, Vector2 pixels) {
    if (Finger* f = findFinger(fingerId)) {
        // A second down without an up: the system lost the up; treat it as a move.
        f->position = pixels;
        return;
    }
    _fingers.push_back({fingerId, pixels, pixels, true, false, false});
}

void Input::fingerMove(int fingerId, Vector2 pixels) {
    if (Finger* f = findFinger(fingerId)) f->position = pixels;
}

void Input::fingerUp(int fingerId, Vector2 pixels) {
    if (Finger* f = findFinger(fingerId)) {
        f->position = pixels;
        f->lifted = true;
    }
}

void Input::fingerCancel(int fingerId) {
    if (Finger* f = findFinger(fingerId)) {
        f->lifted = true;
        f->canceled = true;
    }
}

void Input::pressBackKey() { _backKeyPending = true; }

void Input::setFrameTouches(std::vector<Touch> touches) {
    _scripted = std::move(touches);
    _hasScripted = true;
}

void Input::beginFrame() {
    _backKeyDown = std::exchange(_backKeyPending, false);
    _touches.clear();
    if (_hasScripted) {
        _touches.swap(_scripted);
        _scripted.clear();
        _hasScripted = false;
        return;
    }
    for (auto it = _fingers.begin(); it != _fingers.end();) {
        Finger& f = *it;
        Touch t;
        t.fingerId = f.fingerId;
        t.position = f.position;
        t.deltaPosition = f.position - f.reportedPosition;
        if (f.began) {
            // The first frame of a finger always says Began, even if it was lifted before this step; the up is
            // reported in the next frame so that a quick tap is never lost.
            t.phase = TouchPhase::Began;
            t.deltaPosition = {};
            t.position = f.reportedPosition;
            f.began = false;
            _touches.push_back(t);
            ++it;
            continue;
        }
        if (f.lifted) {
            t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            _touches.push_back(t);
            it = _fingers.erase(it);
            continue;
        }
        t.phase = (t.deltaPosition.x != 0.0f || t.deltaPosition.y != 0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
        f.reportedPosition = f.position;
        _touches.push_back(t);
        ++it;
    }
}

void Input::reset() {
    _fingers.clear();
    _touches.clear();
    _scripted.clear();
    _hasScripted = false;
    _backKeyPending = false;
    _backKeyDown = false;
}

}  // namespace Engine
