// The loading scene's bar: fills as the scene being reopened loads.
#pragma once

#include "Engine/Component.h"
#include "Engine/NodeRef.h"

namespace Loading {

/// Each frame, gives `_fill` the progress of the load that this node's LoadingSceneManager runs (none
/// yet: empty): its width scales from 0 to `_width` and it stays aligned to the bar's left end.
class LoadingProgressBar : public Engine::Component {
public:
    struct Design {
        Engine::NodeRef _fill;
        float _width = 4.0f;
    };

    explicit LoadingProgressBar(Design design);

    void update() override;

private:
    Engine::NodeRef _fill;
    float _width;
    float _shown = -1.0f;
};

}  // namespace Loading
