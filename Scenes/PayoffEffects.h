// The answer to a big scoring moment: a short shake of the view for a long chain, a flash for an explosion.
#pragma once

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/NodeRef.h"
#include "Engine/Routine.h"
#include "Save/PlayerSettings.h"
#include "Scenes/EffectsDesign.h"

namespace Scenes {

/// Hears every scoring moment; from `shakeFromMultiplier` on the view shakes (not with reduced
/// motion), from `flashFromMultiplier` on the screen flashes.
class PayoffEffects : public Engine::Component {
public:
    struct Design {
        PayoffDesign payoff;
        Engine::NodeRef flash;         ///< a screen-wide sprite, clear while idle
        Engine::Color flashColor;      ///< the flash's colour; its opacity comes from `payoff`
        Engine::Vector3 cameraAtRest;  ///< where the camera stands when nothing shakes
    };

    explicit PayoffEffects(Design design) : _design(design) {}

    void onEnable() override;
    void onDisable() override;

    void ScorePayoffHandle(int amount, int multiplier);
    /// Follows less motion as it changes: the next big moment shakes or not by it.
    void SettingsChangedHandler(const Save::PlayerSettings& settings);

    /// Whether the view is shaking now.
    bool isShaking() const { return _shaking; }

private:
    Engine::Routine Shake();
    void Rest();

    Design _design;
    bool _reduceMotion = false;
    bool _shaking = false;
};

}  // namespace Scenes
