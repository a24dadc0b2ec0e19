// Widens the main camera's view on tall, narrow screens so the layout keeps its side margins.
#pragma once

#include "Engine/Component.h"

namespace UI {

/// When the scene starts it: below an aspect (width / height) of 0.51 the camera's orthographic
/// size grows by 1.4; otherwise nothing. The scene sets the camera's base size before it starts.
class CameraScript : public Engine::Component {
public:
    static constexpr float NarrowAspect = 0.51f;
    static constexpr float ExtraSize = 1.4f;

    /// The camera fit rule: the orthographic size for a screen of `aspect` whose layout asks for
    /// `baseSize`. A window that changes its shape while a scene runs applies it again.
    static constexpr float FittedSize(float baseSize, float aspect) {
        return aspect < NarrowAspect ? baseSize + ExtraSize : baseSize;
    }

    void start() override;
};

}  // namespace UI
