// The look of a dragged dice group: dimmed while a drop there would be refused over the board.
#pragma once

#include <vector>

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/NodeRef.h"

namespace Engine {
class Scene;
}

namespace Dice {
class DiceData;
struct Index;
}  // namespace Dice

namespace Scenes {

struct GameAssets;
struct GameDesign;

/// Dims the current group while it is dragged over the board where it does not fit (a die over an
/// occupied or closed cell, or over the gaps), so that a refused drop shows before the finger lifts.
/// Off the board (on the way back to the tray) the group keeps its full look, as it does over free cells.
/// The turn arrow is hidden while the group is dragged (it turns only at rest in the tray) and shown
/// again when the group goes back there.
class GroupDropLook : public Engine::Component {
public:
    struct Design {
        const Dice::DiceData* diceData = nullptr;
        Engine::Vector2 boardCentre;
        Engine::Vector2 boardHalfSize;  ///< the board panel's half size, margin included
        float dimAlpha = 0.45f;
        /// The turn arrow around the tray: it goes with the group it belongs to when that is dropped in,
        /// rather than circling the empty tray until the next group comes.
        Engine::NodeRef arrow;
    };

    explicit GroupDropLook(Design design) : _design(design) {}

    void onEnable() override;
    void onDisable() override;

    /// Whether the group was dimmed by the last drag step.
    bool isDimmed() const { return _dimmed.get() != nullptr; }

private:
    void FitHandle(const std::vector<Engine::NodeRef>& cells);
    void MisfitHandle();
    void DropHandle();
    void InsertedHandle(const std::vector<Dice::Index>& cells);
    void SetDimmed(Engine::NodeRef group);
    void HideArrowWhileDragged();

    Design _design;
    Engine::NodeRef _dimmed;
    bool _arrowHidden = false;
};

/// Adds the dragged group's look to `scene`.
void BuildDragLook(Engine::Scene& scene, GameAssets& assets, const GameDesign& design, Engine::NodeRef arrow);

}  // namespace Scenes
