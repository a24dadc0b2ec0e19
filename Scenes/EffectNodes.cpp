// Builds the game scene's lightning effect: the line template, the lines' common start point and the controller.
#include "Scenes/EffectNodes.h"

#include "Dice/LightninghEffectController.h"
#include "Engine/LineRenderer.h"
#include "Engine/Node.h"
#include "Engine/Scene.h"
#include "Scenes/GameAssets.h"
#include "Scenes/GameDesign.h"

namespace Scenes {

// Fills in the shared line template, then creates the start node and the controller that refers to
// both. The controller receives raw pointers into `assets`, so `assets` must outlive the scene's
// use of it.
void BuildEffectNodes(Engine::Scene& scene, GameAssets& assets, const GameDesign& design) {
    // A copy, because the build callback below captures it by value and can run after this
    // function has returned, without depending on `design` still being there.
    const LightningDesign look = design.effects.lightning;
    Engine::NodeTemplate& line = assets.lightningBoltTemplate;
    line.name = "LightningLine";
    line.build = [look](Engine::Node& node) {
        auto& renderer = node.addComponent<Engine::LineRenderer>();
        renderer.setColor(look.color);
        renderer.setWidth(look.width);
        renderer.setJagged(true);
        renderer.setFlickerRate(look.flickerRate);
    };

    Engine::Node& start = scene.createNode(LightningStartNodeName);
    // The depth comes from the controller's own constant, so the two cannot drift apart.
    start.setPosition({0.0f, 0.0f, Dice::LightninghEffectController::StartDepth});

    Dice::LightninghEffectController::Design d;
    d._lightNinghBoltStartTr = start.ref();
    d._lightningBoltPref = &assets.lightningBoltTemplate;
    d._diceMatrixTr = &assets.diceMatrixTr;
    scene.createNode(LightningEffectNodeName).addComponent<Dice::LightninghEffectController>(d);
}

}  // namespace Scenes
