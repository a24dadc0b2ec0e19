// The tutorial's steps.
#include "Demo/UI/MaskPanelController.h"

#include "BaseSO/IntValue.h"
#include "Dice/AbstractBaseDiceSpawnController.h"
#include "Engine/Node.h"

namespace Demo {

MaskPanelController::MaskPanelController(Design design)
    : _masks(std::move(design._masks)), _maskIndex(design._maskIndex) {}

void MaskPanelController::onEnable() {
    subscribe(Dice::AbstractBaseDiceSpawnController::CurrentDiceInitalized, this, &MaskPanelController::ShowMask);
}

void MaskPanelController::ShowMask() {
    const int i = _maskIndex->Value();
    // A negative step cannot come from the tutorial itself; treating it as finished beats indexing
    // before the first mask.
    if (i < 0 || i >= static_cast<int>(_masks.size())) {
        DemoGameCompleted.raise();
        return;
    }
    std::vector<Engine::NodeRef> list;
    if (Engine::Node* mask = _masks[static_cast<size_t>(i)].get()) {
        mask->setActive(true);  // earlier steps' masks stay as they are
        for (Engine::Node* child : mask->children()) list.push_back(child->ref());
    }
    MaskActivated.raise(list);
    _maskIndex->SetValue(i + 1);
}

}  // namespace Demo
