// Runs the actions bound to a node's click (an interface binding: one click, several receivers).
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "Engine/Component.h"

namespace UI {

/// On a click of the node's collider, calls its actions in the order they were bound.
class ClickAction : public Engine::Component {
public:
    /// Binds one more action to the click.
    void bind(std::function<void()> action) { _actions.push_back(std::move(action)); }

    void onPointerClick() override {
        for (auto& action : _actions) action();
    }

private:
    std::vector<std::function<void()>> _actions;
};

}  // namespace UI
