// Lightning lines from an exploding 7 to each die it takes in, shown until the dice are drawn in.
#pragma once

#include <string_view>
#include <vector>

#include "Dice/Depths.h"
#include "Engine/Component.h"
#include "Engine/NodeRef.h"
#include "Vocabulary/Index.h"

namespace Engine {
struct NodeTemplate;
}

namespace Dice {

class DiceMatrixTr;

/// Draws one line per die taken in by an explosion, all from a common start node over the pivot die,
/// and takes them all away when the explosion is collected.
class LightninghEffectController : public Engine::Component {
public:
    /// The pool the line nodes come from and return to.
    static constexpr std::string_view POOLNAME = "LightLinePool";

    struct Design {
        Engine::NodeRef _lightNinghBoltStartTr;                    ///< the common start point of all lines
        const Engine::NodeTemplate* _lightningBoltPref = nullptr;  ///< one line: a node with a LineRenderer
        DiceMatrixTr* _diceMatrixTr = nullptr;                     ///< the die-node grid
    };

    /// Depth of the lines' start point: in front of the dice, also while they are collected.
    static constexpr float StartDepth = LightningStartDepth;

    explicit LightninghEffectController(Design design);

    void onEnable() override;

    /// Lines from the pivot `list[0]` to every cell of `list` from position `count` on.
    void CreateLightNinghLine(const std::vector<Index>& list, int count);
    /// Despawns every line.
    void ClearLightninghLine();

private:
    Engine::NodeRef _lightNinghBoltStartTr;
    const Engine::NodeTemplate* _lightningBoltPref;
    DiceMatrixTr* _diceMatrixTr;
};

}  // namespace Dice
