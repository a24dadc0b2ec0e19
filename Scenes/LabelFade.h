// The fade of a text label's opacity, shared by the captions and notes that leave the screen.
#pragma once

#include "Engine/Node.h"
#include "Engine/NodeRef.h"
#include "Engine/TextLabel.h"
#include "Engine/Tween.h"

namespace Scenes {

// A tween of the opacity of the text label on `ref` to `to`, its colour kept; it does nothing once the
// node is gone.
inline Engine::Tween FadeLabel(Engine::NodeRef ref, float to, float seconds) {
    return Engine::Tween::to(
        [ref] {
            const Engine::Node* n = ref.get();
            const auto* t = n ? n->getComponent<Engine::TextLabel>() : nullptr;
            return t ? t->color().a : 0.0f;
        },
        [ref](float a) {
            if (Engine::Node* n = ref.get())
                if (auto* t = n->getComponent<Engine::TextLabel>()) t->setColor(t->color().withAlpha(a));
        },
        to, seconds);
}

}  // namespace Scenes
