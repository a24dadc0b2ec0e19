// The radial progress bar: every die that arrives fills it a little; a full bar grants an exchange.
#pragma once

#include "Engine/Component.h"
#include "Engine/NodeRef.h"
#include "Engine/Routine.h"
#include "Events/EventChannel.h"
#include "Vocabulary/Data.h"

namespace BaseSO {
class IntValue;
}

namespace UI {

/// Keeps the bar's remaining arc (360 empty, 0 full, steps of 6) in a shared integer and draws it
/// through the "_Arc2" parameter of the bar sprite's material.
class ScroolBarController : public Engine::Component {
public:
    struct Design {
        /// The remaining arc in degrees; the game manager saves it with the game.
        BaseSO::IntValue* _amount = nullptr;
        /// The bar's sprite; its parent node carries the pulse played on every arrival.
        Engine::NodeRef _middleTr;
    };

    /// The id of the pulse animation on the bar sprite's parent node.
    static constexpr const char* PULSEANIMATION = "Pulse";
    /// The material parameter that draws the remaining arc.
    static constexpr const char* ARCPARAMETER = "_Arc2";
    /// Degrees one arriving die takes off the remaining arc (60 dice fill the bar).
    static constexpr int STEP = 6;
    /// The remaining arc of an empty bar.
    static constexpr int EMPTY = 360;

    explicit ScroolBarController(Design design);

    /// The bar became full; raised after it has been reset to empty.
    static inline Events::EventChannel<> ScroolBarFilled{"ScroolBarController.ScroolBarFilled"};

    void onEnable() override;

    /// Shows the loaded game's bar.
    void LoadDataHandle(Save::Data data);
    /// Stores `amount` as the remaining arc and draws it.
    void SetAmount(int amount);
    /// One die has arrived at the bar (the die itself is not used).
    void IncreaseHandle(Engine::NodeRef tr);
    /// One arrival: pulse, take a step off the arc, and at 0 reset the bar and announce it.
    void Increase();
    /// The game is being cleared: plays the emptying animation (the value is reset by the next load).
    void DecreaseHandler();

private:
    Engine::Routine TaskDecrease();
    void SetArc(int arc);

    BaseSO::IntValue* _amount;
    Engine::NodeRef _middleTr;
};

}  // namespace UI
