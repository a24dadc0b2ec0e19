// Click sounds for the interface's buttons, bound to their clicks.
#pragma once

#include "Engine/Component.h"

namespace Sound {

/// Lets an interface button play the open or close click through its binding.
class UISoundController : public Engine::Component {
public:
    /// Plays CLICKOPEN.
    void PlayClickOpenSound();
    /// Plays CLICKCLOSE.
    void PlayClickCloseSound();
};

}  // namespace Sound
