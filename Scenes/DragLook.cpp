// The look of a dragged dice group: dimmed while a drop there would be refused over the board.
#include "Scenes/DragLook.h"

#include <cmath>
#include <vector>

#include "Dice/DiceData.h"
#include "Dice/DiceDropController.h"
#include "Dice/DiceMovementController.h"
#include "Engine/CanvasGroup.h"
#include "Engine/Node.h"
#include "Engine/Scene.h"
#include "Inp/InputController.h"
#include "Scenes/GameAssets.h"
#include "Scenes/GameDesign.h"

namespace Scenes {

// Dims the dragged dice group while a drop would be refused over the board, and keeps the turn
// arrow out of sight during the drag. Four events drive it: a fit clears the dimming, a misfit
// sets it if a die lies over the board panel, and a drop or an insertion settles the arrow. Two
// pieces of state link the handlers: the group now dimmed, which SetDimmed alone changes, and a
// flag saying that this component hid the arrow. BuildDragLook derives the panel's half size from
// the board design and attaches the component.
void GroupDropLook::onEnable() {
    subscribe(Dice::DiceMovementController::DiceCollisionEnter, this, &GroupDropLook::FitHandle);
    subscribe(Dice::DiceMovementController::DiceCollisionExit, this, &GroupDropLook::MisfitHandle);
    subscribe(Inp::InputController::OnDrop, this, &GroupDropLook::DropHandle);
    subscribe(Dice::DiceDropController::DiceInserted, this, &GroupDropLook::InsertedHandle);
}

// Gives a dimmed group its full opacity back, since no handler may run afterwards to do it.
void GroupDropLook::onDisable() { SetDimmed({}); }

void GroupDropLook::FitHandle(const std::vector<Engine::NodeRef>&) {
    HideArrowWhileDragged();
    SetDimmed({});
}

void GroupDropLook::HideArrowWhileDragged() {
    Engine::Node* arrow = _design.arrow.get();
    // An arrow that is already inactive leaves the flag alone, so a drop brings back only an arrow
    // hidden here.
    if (arrow == nullptr || !arrow->activeSelf()) return;
    arrow->setActive(false);
    _arrowHidden = true;
}

void GroupDropLook::MisfitHandle() {
    HideArrowWhileDragged();
    const Engine::NodeRef group = _design.diceData->CurrentDiceGroup();
    const Engine::Node* node = group.get();
    if (node == nullptr) return;
    bool overBoard = false;
    for (const Engine::Node* die : node->children()) {
        // The offset from the board's centre lets one comparison per axis cover both sides; the
        // edge itself counts as over the board, and a single die inside is enough.
        const Engine::Vector2 d = die->position().xy() - _design.boardCentre;
        overBoard =
            overBoard || (std::fabs(d.x) <= _design.boardHalfSize.x && std::fabs(d.y) <= _design.boardHalfSize.y);
    }
    SetDimmed(overBoard ? group : Engine::NodeRef{});
}

void GroupDropLook::DropHandle() {
    // Full opacity returns on each drop, whether or not the arrow was hidden.
    SetDimmed({});
    if (!_arrowHidden) return;
    _arrowHidden = false;
    // Back with a group on its way to the tray; an inserted group is gone already, or its insert
    // (heard below) hides the arrow again.
    if (_design.diceData->CurrentDiceGroup())
        if (Engine::Node* arrow = _design.arrow.get()) arrow->setActive(true);
}

void GroupDropLook::InsertedHandle(const std::vector<Dice::Index>&) {
    // Clearing the flag keeps a later drop from showing the arrow again for a group that has left
    // the tray.
    _arrowHidden = false;
    if (Engine::Node* arrow = _design.arrow.get()) arrow->setActive(false);
}

void GroupDropLook::SetDimmed(Engine::NodeRef group) {
    // Repeated misfits of the same group end here, so the component lookup is not redone at each
    // step.
    if (_dimmed == group) return;
    if (Engine::Node* was = _dimmed.get())
        if (auto* look = was->getComponent<Engine::CanvasGroup>()) look->setAlpha(1.0f);
    // The old group is restored before this assignment, because afterwards nothing here refers to
    // it.
    _dimmed = group;
    if (Engine::Node* now = _dimmed.get()) {
        auto* look = now->getComponent<Engine::CanvasGroup>();
        // The canvas group is added at the first dimming and stays on the node, so later calls
        // find and reuse it.
        if (look == nullptr) look = &now->addComponent<Engine::CanvasGroup>();
        look->setAlpha(_design.dimAlpha);
    }
}

void BuildDragLook(Engine::Scene& scene, GameAssets& assets, const GameDesign& design, Engine::NodeRef arrow) {
    const BoardDesign& b = design.board;
    GroupDropLook::Design d;
    d.diceData = &assets.diceData;
    d.boardCentre = b.centre.xy();
    d.arrow = arrow;
    // The margin is added once to the full width and then halved, so each side gets half of it: 5
    // columns at pitch 1.2 with margin 0.4 give (6.0 + 0.4) * 0.5 = 3.2.
    d.boardHalfSize = {(static_cast<float>(b.cols) * b.cellPitch + b.panelMargin) * 0.5f,
                       (static_cast<float>(b.rows) * b.cellPitch + b.panelMargin) * 0.5f};
    scene.createNode("DragLook").addComponent<GroupDropLook>(d);
}

}  // namespace Scenes
