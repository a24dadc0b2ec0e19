// Lightning lines from an exploding 7 to each die it takes in, shown until the dice are drawn in.
#include "Dice/LightninghEffectController.h"

#include <cstddef>

#include "Dice/DiceCollectController.h"
#include "Dice/DiceMatrixTr.h"
#include "Engine/Application.h"
#include "Engine/LineRenderer.h"
#include "Engine/Node.h"
#include "Engine/NodePool.h"
#include "Engine/NodeTemplate.h"

namespace Dice {

// Draws lines from one shared start node to the dice of a cell list, using pooled nodes whose
// LineRenderer is given both end nodes. Once enabled, it is driven by two channels of
// DiceCollectController, one creating lines and one clearing them. It keeps no list of its lines:
// the named pool is the only link between creating and clearing.
LightninghEffectController::LightninghEffectController(Design design)
    : _lightNinghBoltStartTr(design._lightNinghBoltStartTr), _lightningBoltPref(design._lightningBoltPref),
      _diceMatrixTr(design._diceMatrixTr) {}

void LightninghEffectController::onEnable() {
    subscribe(DiceCollectController::LightningLineDestroy, this, &LightninghEffectController::ClearLightninghLine);
    subscribe(DiceCollectController::LightningLineCreated, this, &LightninghEffectController::CreateLightNinghLine);
}

void LightninghEffectController::CreateLightNinghLine(const std::vector<Index>& list, int count) {
    if (list.empty() || _diceMatrixTr == nullptr || _lightningBoltPref == nullptr) return;
    Engine::Node* start = _lightNinghBoltStartTr.get();
    if (start == nullptr) return;
    // If the pivot's handle is empty, the start node stays where it was and the lines are still
    // drawn from there.
    if (Engine::Node* pivot = _diceMatrixTr->GetDice(list[0]).get()) {
        const Engine::Vector3 p = pivot->position();
        start->setPosition({p.x, p.y, StartDepth});
    }
    Engine::NodePool& pool = app().pools().pool(POOLNAME);
    // With count 1 and four cells, lines go to entries 1, 2 and 3. A negative count is taken as 0,
    // because casting it to size_t would give a huge start and no lines.
    for (std::size_t i = count < 0 ? 0 : static_cast<std::size_t>(count); i < list.size(); ++i) {
        Engine::NodeRef line = pool.spawn(*_lightningBoltPref);
        Engine::Node* node = line.get();
        if (node == nullptr) continue;
        if (auto* renderer = node->getComponent<Engine::LineRenderer>()) {
            renderer->setStartNode(_lightNinghBoltStartTr);
            renderer->setEndNode(_diceMatrixTr->GetDice(list[i]));
        }
    }
}

// Also takes lines left from several earlier creations, since they all share this pool.
void LightninghEffectController::ClearLightninghLine() { app().pools().pool(POOLNAME).despawnAll(); }

}  // namespace Dice
