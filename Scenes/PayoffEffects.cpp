// The answer to a big scoring moment: a short shake of the view for a long chain, a flash for an explosion.
#include "Scenes/PayoffEffects.h"

#include <cmath>

#include "Dice/DiceCollectController.h"
#include "Engine/Application.h"
#include "Engine/Camera.h"
#include "Engine/Node.h"
#include "Engine/Sprite.h"
#include "Engine/Tween.h"
#include "Save/PlayerOptions.h"

namespace Scenes {

// Answers scoring events with two effects chosen by the multiplier: a flash that a tween fades
// out, and a camera shake that runs as a routine, one step per frame. Both can start from the same
// event, as each has its own threshold. The shake and its ending share `_shaking`, which is set
// while the camera may be off its resting place and keeps a second shake from starting. The
// reduced-motion setting is read on enabling, then kept current by the settings event.
void PayoffEffects::onEnable() {
    _reduceMotion = Save::PlayerOptions::Current().reduceMotion;
    subscribe(Dice::DiceCollectController::ScoreIncreased, this, &PayoffEffects::ScorePayoffHandle);
    subscribe(Save::PlayerOptions::Changed, this, &PayoffEffects::SettingsChangedHandler);
}

void PayoffEffects::SettingsChangedHandler(const Save::PlayerSettings& settings) {
    _reduceMotion = settings.reduceMotion;
}

// The camera belongs to the application, not to this node, so a shake cut short here must put it
// back.
void PayoffEffects::onDisable() { Rest(); }

void PayoffEffects::ScorePayoffHandle(int, int multiplier) {
    const PayoffDesign& p = _design.payoff;
    if (multiplier >= p.flashFromMultiplier) {
        if (Engine::Node* flash = _design.flash.get()) {
            auto* sprite = flash->getComponent<Engine::Sprite>();
            if (sprite != nullptr) {
                // Must come before the tween, which reads its starting opacity from this tint.
                sprite->setTint(_design.flashColor.withAlpha(p.flashAlpha));
                // The tween's callbacks look the node up through this handle on each call, so they
                // do nothing once it is gone.
                const Engine::NodeRef ref = flash->ref();
                Engine::Tween::to(
                    [ref] {
                        const Engine::Node* n = ref.get();
                        const auto* s = n ? n->getComponent<Engine::Sprite>() : nullptr;
                        return s ? s->tint().a : 0.0f;
                    },
                    [ref](float a) {
                        if (Engine::Node* n = ref.get())
                            if (auto* s = n->getComponent<Engine::Sprite>()) s->setTint(s->tint().withAlpha(a));
                    },
                    0.0f, p.flashTime)
                    .target(ref)
                    .ease(Engine::Ease::OutCubic);
            }
        }
    }
    // Reduced motion holds back the shake only; the flash above still plays.
    if (multiplier >= p.shakeFromMultiplier && !_reduceMotion && !_shaking && p.shakeTime > 0.0f) startRoutine(Shake());
}

// The view swings about its resting place, fading out; it always ends exactly at rest.
Engine::Routine PayoffEffects::Shake() {
    _shaking = true;
    const PayoffDesign& p = _design.payoff;
    float t = 0.0f;
    while (t < p.shakeTime) {
        const float fade = 1.0f - t / p.shakeTime;
        // Squaring makes the swing die away early: halfway through, fade is 0.5 and a quarter of
        // the amplitude is left.
        const float a = p.shakeAmplitude * fade * fade;
        const Engine::Vector3 offset{a * std::sin(t * 71.0f), a * 0.6f * std::sin(t * 53.0f + 1.3f), 0.0f};
        // Offsets are added to the fixed resting place, not the current position, so they can't
        // build up.
        app().camera().setPosition(_design.cameraAtRest + offset);
        co_await Engine::NextFrame();
        t += app().time().deltaTime;
    }
    Rest();
}

void PayoffEffects::Rest() {
    // Without a shake under way, the camera is left where it is.
    if (!_shaking) return;
    _shaking = false;
    app().camera().setPosition(_design.cameraAtRest);
}

}  // namespace Scenes
