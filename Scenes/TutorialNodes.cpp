// Builds the guided first game's node into the game scene.
#include "Scenes/TutorialNodes.h"

#include <string>
#include <vector>

#include "Demo/Cell/DemoCellController.h"
#include "Demo/DemoManager.h"
#include "Demo/Dice/DemoDiceRotateController.h"
#include "Demo/Dice/DemoDiceSpawnController.h"
#include "Demo/UI/HandController.h"
#include "Demo/UI/MaskPanelController.h"
#include "Dice/DiceDropController.h"
#include "Engine/Application.h"
#include "Engine/Node.h"
#include "Engine/Scene.h"
#include "Engine/Sprite.h"
#include "Engine/TextLabel.h"
#include "Engine/Tween.h"
#include "Scenes/GameAssets.h"
#include "Scenes/GameDesign.h"
#include "Scenes/LabelFade.h"
#include "Scenes/ModeDesigns.h"
#include "Scenes/SceneSetup.h"

namespace Scenes {

namespace {

// The mask nodes stand at the hand's depth, so the hand travelling to a mask stays in front of the
// dice; their marks are brought back down to just above the cells.
constexpr float MaskDepth = -10.0f;

// One node per step: centred on its cells, one child mark per cell.
std::vector<Engine::NodeRef> BuildMasks(Engine::Scene& scene, const GameDesign& design, Engine::NodeRef parent) {
    const TutorialDesign& t = design.tutorial;
    const BoardDesign& b = design.board;
    Engine::Node& root = scene.createNode("Masks", parent);
    std::vector<Engine::NodeRef> masks;
    for (size_t s = 0; s < t.masks.size(); ++s) {
        Engine::Vector3 centre;
        for (const Dice::Index& cell : t.masks[s]) centre = centre + b.cellPosition(cell.row, cell.col);
        centre = centre / static_cast<float>(t.masks[s].size());
        centre.z = MaskDepth;

        Engine::Node& mask = scene.createNode(("Mask" + std::to_string(s)).c_str(), root.ref());
        mask.setPosition(centre);
        for (const Dice::Index& cell : t.masks[s]) {
            Engine::Node& mark = scene.createNode("Mark", mask.ref());
            Engine::Vector3 at = b.cellPosition(cell.row, cell.col);
            at.z = t.markZ;
            mark.setPosition(at);
            auto& sprite = mark.addComponent<Engine::Sprite>(Engine::ShapeKind::RoundedRect,
                                                             Engine::Vector2{b.cellSize, b.cellSize}, t.markColor);
            sprite.setCornerRadius(b.cellSize * 0.16f);
        }
        mask.setActive(false);
        masks.push_back(mask.ref());
    }
    return masks;
}

// The caption of the step being shown: it pops in with the step's mask and fades once the step's
// dice are in, so it never stands over the merge that follows.
class TutorialCaption : public Engine::Component {
public:
    TutorialCaption(std::vector<std::string> captions, const BaseSO::IntValue* maskIndex, Engine::Color color)
        : _captions(std::move(captions)), _maskIndex(maskIndex), _color(color) {}

    void onEnable() override {
        subscribe(Demo::MaskPanelController::MaskActivated, this, &TutorialCaption::StepShownHandle);
        subscribe(Dice::DiceDropController::DiceInserted, this, &TutorialCaption::StepDoneHandle);
    }

private:
    void StepShownHandle(const std::vector<Engine::NodeRef>&) {
        const int step = _maskIndex->Value();  // still the number of the step being shown
        auto* label = getComponent<Engine::TextLabel>();
        if (label == nullptr) return;
        // The last step's fade may still run: a step that follows at once must not fade out with it.
        app().tweens().killTweensOf(node());
        const bool has = step >= 0 && static_cast<size_t>(step) < _captions.size();
        label->setText(has ? _captions[static_cast<size_t>(step)] : "");
        label->setColor(_color);
        node().setLocalScale(0.7f);
        Engine::Tween::scale(node().ref(), 1.0f, 0.3f).ease(Engine::Ease::OutBack).target(node().ref());
    }
    void StepDoneHandle(const std::vector<Dice::Index>&) {
        auto* label = getComponent<Engine::TextLabel>();
        if (label == nullptr || label->text().empty()) return;
        const Engine::NodeRef ref = node().ref();
        FadeLabel(ref, 0.0f, 0.25f).target(ref);
    }

    std::vector<std::string> _captions;
    const BaseSO::IntValue* _maskIndex;
    Engine::Color _color;
};

}  // namespace

Engine::NodeRef BuildTutorialNodes(Engine::Scene& scene, GameAssets& assets, const GameDesign& design,
                                   const GameSceneNodes& nodes) {
    const TutorialDesign& t = design.tutorial;
    if (!t.enabled()) return {};

    Engine::Node& demo = scene.createNode("DemoManager");
    demo.setActive(false);
    const std::vector<Engine::NodeRef> masks = BuildMasks(scene, design, demo.ref());

    Engine::Node& hand = scene.createNode(TutorialHandNodeName, demo.ref());
    auto& handSprite = hand.addComponent<Engine::Sprite>(Engine::ShapeKind::Custom,
                                                         Engine::Vector2{t.handSize, t.handSize}, t.handColor);
    handSprite.setArt("hand");

    Engine::Node& caption = scene.createNode(TutorialCaptionNodeName, demo.ref());
    caption.setPosition(t.captionPosition);
    const InterfaceColors& colors = design.interfaceColors;
    caption.addComponent<Engine::TextLabel>("", t.captionSize, colors.text).setOutline(colors.textRim, 0.12f);
    caption.addComponent<TutorialCaption>(t.captions, &assets.maskIndex, colors.text);

    // Order matters: the cells' grid exists and the hand has its resting place before the manager's
    // start loads the first group; the arrow hears a new group after the hand has set whether it turns.
    {
        Demo::DemoCellController::Design d;
        static_cast<Cell::BaseCellController::Design&>(d) = CellsDesign(assets, nodes);
        d._tags = &assets.tags;
        d._diceData = &assets.diceData;
        demo.addComponent<Demo::DemoCellController>(d);
    }
    {
        Demo::HandController::Design d;
        d._hand = hand.ref();
        d._diceData = &assets.diceData;
        d._rotateData = &assets.rotateData;
        d._masks = masks;
        d._maskIndex = &assets.maskIndex;
        d._diceSpawnSettings = &assets.diceSpawnSettings;
        demo.addComponent<Demo::HandController>(d);
    }
    {
        Demo::MaskPanelController::Design d;
        d._masks = masks;
        d._maskIndex = &assets.maskIndex;
        demo.addComponent<Demo::MaskPanelController>(d);
    }
    demo.addComponent<Demo::DemoDiceRotateController>(RotateDesign(assets, nodes));
    demo.addComponent<Demo::DemoDiceSpawnController>(SpawnerDesign(assets, nodes));
    demo.addComponent<Demo::DemoManager>(ManagerDesign(assets));
    return demo.ref();
}

}  // namespace Scenes
