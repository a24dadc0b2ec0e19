// An animated on/off switch: the handle slides across, changes colour, and the on and off icons cross-fade.
#include "UI/ToggleController.h"

#include "Engine/Application.h"
#include "Engine/CanvasGroup.h"
#include "Engine/Log.h"
#include "Engine/Node.h"
#include "Engine/Sprite.h"

namespace UI {

namespace {

// Animates a switch between two mirrored handle positions. awake works out the positions and start
// draws the resting look from them; after that update calls Toggle on every frame while switching
// is set, and Toggle drives colour, icon opacity and handle from the one progress value t. isOn
// names the state being left until StopSwitching flips it, so whoever reads it during the
// animation still gets the old state.
float Width(Engine::NodeRef ref) {
    Engine::Node* node = ref.get();
    if (node == nullptr) return 0.0f;
    const Engine::Sprite* sprite = node->getComponent<Engine::Sprite>();
    return sprite != nullptr ? sprite->size().x : 0.0f;
}

void SetActive(Engine::NodeRef ref, bool active) {
    if (Engine::Node* node = ref.get()) node->setActive(active);
}

bool IsActive(Engine::NodeRef ref) {
    const Engine::Node* node = ref.get();
    return node != nullptr && node->activeSelf();
}

}  // namespace

ToggleController::ToggleController(Design design)
    : isOn(design.isOn), onColorHandle(design.onColorHandle), offColorHandle(design.offColorHandle),
      handleImage(design.handleImage), toggle(design.toggle), handle(design.handle), handleOffset(design.handleOffset),
      onIcon(design.onIcon), offIcon(design.offIcon), speed(design.speed) {}

void ToggleController::awake() {
    handleTransform = handle;
    handleSize = Width(handleTransform);
    // The handle stops half its own width plus the margin short of the background's end: widths of
    // 100 and 40 with a margin of 5 give 50 - 20 - 5 = 25, and -25 for off. A missing node or
    // sprite counts as width 0.
    onPosX = Width(toggle) * 0.5f - handleSize * 0.5f - handleOffset;
    offPosX = -onPosX;
}

void ToggleController::start() {
    Engine::Node* h = handle.get();
    if (isOn) {
        if (handleImage != nullptr) handleImage->setTint(onColorHandle);
        if (h != nullptr) h->setLocalPosition({onPosX, 0.0f, 0.0f});
        SetActive(onIcon, true);
        SetActive(offIcon, false);
    } else {
        if (handleImage != nullptr) handleImage->setTint(offColorHandle);
        if (h != nullptr) h->setLocalPosition({offPosX, 0.0f, 0.0f});
        SetActive(onIcon, false);
        SetActive(offIcon, true);
    }
}

void ToggleController::update() {
    if (switching) Toggle(isOn);
}

void ToggleController::Toggle(bool toggleStatus) {
    // A cross-fade needs both icons active, while start leaves only one so. They both stay active
    // after the switch, and opacity alone then hides one of them.
    if (!IsActive(onIcon) || !IsActive(offIcon)) {
        SetActive(onIcon, true);
        SetActive(offIcon, true);
    }
    float x = 0.0f;
    if (toggleStatus) {
        const Engine::Color c = SmoothColor(onColorHandle, offColorHandle);
        if (handleImage != nullptr) handleImage->setTint(c);
        Transparency(onIcon, 1.0f, 0.0f);
        Transparency(offIcon, 0.0f, 1.0f);
        // Has to come last in the step: it may end the animation and set t back to 0, and a colour
        // or opacity worked out after that would jump back to the starting look.
        x = SmoothMove(handle, onPosX, offPosX);
    } else {
        const Engine::Color c = SmoothColor(offColorHandle, onColorHandle);
        if (handleImage != nullptr) handleImage->setTint(c);
        Transparency(onIcon, 0.0f, 1.0f);
        Transparency(offIcon, 1.0f, 0.0f);
        x = SmoothMove(handle, offPosX, onPosX);
    }
    if (Engine::Node* h = handle.get()) h->setLocalPosition({x, 0.0f, 0.0f});
}

// Runs four times in one Toggle (colour, two icons, handle), so a single switch adds 4 * speed *
// deltaTime a frame. At speed 2 and 1/60 s that is about 0.133, which takes t from 0 past 1 in the
// eighth frame.
void ToggleController::Advance() { t += speed * app().time().deltaTime; }

Engine::Color ToggleController::SmoothColor(Engine::Color startCol, Engine::Color endCol) {
    Advance();
    return Engine::lerp(startCol, endCol, Engine::clamp01(t));
}

void ToggleController::Transparency(Engine::NodeRef alphaObj, float startAlpha, float endAlpha) {
    Advance();
    Engine::Node* node = alphaObj.get();
    if (node == nullptr) return;
    if (auto* group = node->getComponent<Engine::CanvasGroup>()) {
        group->setAlpha(Engine::lerp(startAlpha, endAlpha, Engine::clamp01(t)));
    }
}

float ToggleController::SmoothMove(Engine::NodeRef toggleHandle, float startPosX, float endPosX) {
    (void)toggleHandle;
    Advance();
    const float x = Engine::lerp(startPosX, endPosX, Engine::clamp01(t));
    // Called after x is computed, because it may reset t. The clamp makes the last step land on
    // endPosX even though t has passed 1.
    StopSwitching();
    return x;
}

void ToggleController::StopSwitching() {
    // Strictly above 1, so a t of exactly 1 takes one more frame.
    if (t > 1.0f) {
        switching = false;
        t = 0.0f;
        isOn = !isOn;
        DoYourStaff();
    }
}

void ToggleController::DoYourStaff() { Engine::Log::info(isOn ? "True" : "False"); }

}  // namespace UI
