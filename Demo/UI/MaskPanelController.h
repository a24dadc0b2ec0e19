// Walks the tutorial through its steps: each new current group shows the next step's mask.
#pragma once

#include <vector>

#include "Engine/Component.h"
#include "Engine/NodeRef.h"
#include "Events/EventChannel.h"
#include "Vocabulary/MaskPanelChannels.h"

namespace BaseSO {
class IntValue;
}

namespace Demo {

/// One mask node per step, in step order; the children of a mask stand over the cells its dice must
/// fill. A step is shown each time a new current group is set up; after the last step the next group
/// ends the tutorial.
class MaskPanelController : public Engine::Component {
public:
    struct Design {
        std::vector<Engine::NodeRef> _masks;
        /// The next step to show (shared with the hand; reset to 0 when the tutorial begins).
        BaseSO::IntValue* _maskIndex = nullptr;
    };

    explicit MaskPanelController(Design design);

    /// A step's mask was shown; the argument is its children, in child order. Raised before the step
    /// number advances, so hearers read the number of the step being shown.
    static inline Events::EventChannel<const std::vector<Engine::NodeRef>&> MaskActivated{
        "MaskPanelController.MaskActivated"};
    /// A current group was set up after the last step: the tutorial is over. Owned by
    /// `MaskPanelChannels`, which the game flow below the tutorial hears.
    static inline Events::EventChannel<>& DemoGameCompleted = MaskPanelChannels::DemoGameCompleted;

    void onEnable() override;

private:
    /// Shows the next step's mask and opens its cells, or ends the tutorial after the last step.
    void ShowMask();

    std::vector<Engine::NodeRef> _masks;
    BaseSO::IntValue* _maskIndex;
};

}  // namespace Demo
