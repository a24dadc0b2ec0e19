// The mode chooser of the game scene: the tutorial on the very first start, the game otherwise.
#pragma once

#include "Engine/Component.h"
#include "Engine/NodeRef.h"

namespace BaseSO {
class BoolValue;
class IntValue;
}  // namespace BaseSO

namespace Game {

/// Decides, when it is created (before either manager starts), which manager's node comes alive.
///
/// Both managers' nodes are inactive when the scene is entered. A design without the tutorial
/// (no tutorial manager node) plays the game on the first start too. The tutorial is offered at every
/// start until it has been finished once; when it completes, the first-start flag is cleared and the
/// game takes over on the board it left.
class LoadingManager : public Engine::Component {
public:
    /// The demo-mode flag, the tutorial step, and the nodes of the two managers.
    struct Design {
        BaseSO::BoolValue* _demoMode = nullptr;
        BaseSO::IntValue* _maskIndex = nullptr;
        Engine::NodeRef _manager;
        Engine::NodeRef _demoManager;
    };

    explicit LoadingManager(Design design);

    void awake() override;
    /// Hears the end of the tutorial while active.
    void onEnable() override;

    /// Ends the tutorial (its node and everything under it go) and brings the game manager's node alive.
    void ActiveGameMode();

private:
    /// The tutorial is finished: it is not offered again, and the game takes over.
    void DemoGameCompletedHandler();

    BaseSO::BoolValue* _demoMode;
    BaseSO::IntValue* _maskIndex;
    Engine::NodeRef _manager;
    Engine::NodeRef _demoManager;
};

}  // namespace Game
