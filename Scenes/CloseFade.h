// A panel's close that is seen: as the panel goes, a still copy of it fades and shrinks away.
#pragma once

#include <vector>

#include "Engine/Component.h"
#include "Engine/NodeRef.h"

namespace Engine {
class Scene;
}

namespace Scenes {

/// Sits on a panel node. The panel itself closes at once (its controllers and buttons see it gone in
/// the same frame); its look stays for `Seconds` as a copy without colliders that fades and shrinks.
class CloseFade : public Engine::Component {
public:
    static constexpr float Seconds = 0.18f;

    /// `ghost`: the copy, inactive at rest; `pairs`: each drawn node of the panel with its copy, whose
    /// texts and tints are brought up to date when the panel closes.
    struct Pair {
        Engine::NodeRef source, copy;
    };
    CloseFade(Engine::NodeRef ghost, std::vector<Pair> pairs) : _ghost(ghost), _pairs(std::move(pairs)) {}

    void onEnable() override;
    void onDisable() override;

private:
    void HideGhost();

    Engine::NodeRef _ghost;
    std::vector<Pair> _pairs;
};

/// Builds `panel`'s copy (its sprites and labels, no colliders or behaviour) beside it and adds the
/// close fade to it. Call once the panel's content is built.
void AddCloseFade(Engine::Scene& scene, Engine::Node& panel);

}  // namespace Scenes
