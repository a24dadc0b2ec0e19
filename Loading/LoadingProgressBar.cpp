// The loading scene's bar: fills as the scene being reopened loads.
#include "Loading/LoadingProgressBar.h"

#include <algorithm>

#include "Engine/Node.h"
#include "Engine/SceneManager.h"
#include "Loading/LoadingSceneManager.h"

namespace Loading {

// Polls the load run by the manager on the same node and turns its progress into the fill's scale
// and position.
LoadingProgressBar::LoadingProgressBar(Design design) : _fill(design._fill), _width(design._width) {}

void LoadingProgressBar::update() {
    const auto* manager = node().getComponent<LoadingSceneManager>();
    const float progress =
        manager != nullptr && manager->operation() ? std::clamp(manager->operation()->progress(), 0.0f, 1.0f) : 0.0f;
    Engine::Node* fill = _fill.get();
    // Progress is clamped to 0..1 and _shown starts at -1, so the first update with a fill writes
    // even at 0.
    if (fill == nullptr || progress == _shown) return;
    _shown = progress;
    const Engine::Vector3 scale = fill->localScale();
    fill->setLocalScale({progress, scale.y, scale.z});
    const Engine::Vector3 at = fill->localPosition();
    // With width 4 and progress 0.25 the centre moves to -1.5, so the fill spans -2 to -1.
    fill->setLocalPosition({-0.5f * _width * (1.0f - progress), at.y, at.z});
}

}  // namespace Loading
