// Opacity of an interface group: multiplies the alpha of everything drawn at and below its node.
#pragma once

#include "Engine/Component.h"

namespace Engine {

/// Group opacity (plain data for the renderer); nested groups multiply.
class CanvasGroup : public Component {
public:
    CanvasGroup() = default;
    explicit CanvasGroup(float alpha) : _alpha(alpha) {}

    /// Opacity in 0..1.
    float alpha() const { return _alpha; }
    void setAlpha(float alpha) { _alpha = alpha; }

private:
    float _alpha = 1.0f;
};

}  // namespace Engine
