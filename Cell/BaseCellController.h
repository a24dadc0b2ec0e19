// Board cells: builds the cell grid from the scene, shows the drop hint, keeps the colliders in step.
#pragma once

#include <optional>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/NodeRef.h"
#include "Vocabulary/Grid.h"
#include "Vocabulary/Index.h"

namespace Cell {

class CellMatrixTr;
class CellSettings;

/// The mechanics shared by the game's and the tutorial's cells.
///
/// Scene layout: the grid node has one child per row, in row order, and then exactly one further child
/// that is not a row; each row node has one child per cell, in column order. On start the controller
/// builds the grid from it (giving every cell a `CellComponent`), stores it in the shared cell grid
/// (the first controller to start provides it), tints every cell with the inactive colour and lets
/// the concrete controller set the colliders. A cell whose collider is disabled is not found by the
/// placement queries, so the game keeps the colliders of occupied cells disabled.
class BaseCellController : public Engine::Component {
public:
    struct Design {
        Engine::NodeRef _gridTransform;
        /// The two hint colours.
        const CellSettings* _cellSettings = nullptr;
        CellMatrixTr* _cellMatrixTr = nullptr;
    };

    explicit BaseCellController(Design design);

    void start() override;

protected:
    /// Shows the hint on `list` unless exactly these cells (or a superset) are hinted already.
    void ActiveHintHandle(const std::vector<Engine::NodeRef>& list);
    /// Clears the hint.
    void DeActiveHintHandle();
    /// Tints every node of `list` with the active colour; they become the hinted cells.
    void SetColor(const std::vector<Engine::NodeRef>& list);
    /// Tints the hinted cells (if any) back to the inactive colour; afterwards no hint is shown.
    void ClearColor();
    /// Tints every cell of the stored grid with the inactive colour, row by row.
    void ClearAllCellColor();
    /// Enables (true) or disables the collider of the cell `index` of the stored grid.
    void SetActiveCollider(Dice::Index index, bool value);
    /// The same for each listed cell, in list order.
    void SetActiveCollider(const std::vector<Dice::Index>& list, bool value);
    /// A die was placed in the cell (loaded game): its collider closes; the hint is left alone.
    void DeActiveColliderHandle(Dice::Index index);
    /// A merged die is due in the cell: the hint clears and the collider closes.
    void DeActiveColliderHandle(int i, Dice::Index index, Engine::Vector3 pos);
    /// Dice were inserted in the cells: the hint clears and their colliders close.
    void DeActiveColliderHandle(const std::vector<Dice::Index>& list);
    /// The cells were emptied by a merge: their colliders open.
    void ActiveColliderHandle(const std::vector<Dice::Index>& list);
    /// The board was cleared: every cell's collider opens.
    void SetActiveAllColliderHandler();
    /// Which colliders are open when the board starts; decided by each concrete controller.
    virtual void SetActiveAllCollider() = 0;

    /// Enables or disables the collider of a cell node (nothing for a node that is gone or has none).
    static void SetNodeCollider(Engine::NodeRef cell, bool value);

    Engine::NodeRef _gridTransform;
    const CellSettings* _cellSettings;
    CellMatrixTr* _cellMatrixTr;
    /// The cells now tinted with the active colour; none when no hint is shown.
    std::optional<std::vector<Engine::NodeRef>> _lastHintList;

private:
    /// The grid of cell nodes under `rootTr`; each cell gets a `CellComponent` with its coordinate.
    Dice::NodeGrid GetCellTransforms(Engine::NodeRef rootTr);
    /// True when a hint is shown and every node of `list` is among the hinted cells.
    bool Compare(const std::vector<Engine::NodeRef>& list) const;
    /// The stored grid's node for `index`, or none (an index outside the grid is reported).
    Engine::NodeRef StoredCell(Dice::Index index) const;

    static void Tint(Engine::NodeRef cell, Engine::Color color);
};

}  // namespace Cell
