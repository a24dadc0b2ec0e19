// Board cells: grid, drop hint and colliders.
#include "Cell/BaseCellController.h"

#include <algorithm>
#include <sstream>

#include "Engine/Collider2D.h"
#include "Engine/Log.h"
#include "Engine/Node.h"
#include "Engine/Sprite.h"
#include "Vocabulary/CellComponent.h"
#include "Vocabulary/CellMatrixTr.h"
#include "Vocabulary/CellSettings.h"

namespace Cell {

BaseCellController::BaseCellController(Design design)
    : _gridTransform(design._gridTransform), _cellSettings(design._cellSettings), _cellMatrixTr(design._cellMatrixTr) {}

void BaseCellController::start() {
    _cellMatrixTr->Process(GetCellTransforms(_gridTransform));
    ClearAllCellColor();
    SetActiveAllCollider();
}

Dice::NodeGrid BaseCellController::GetCellTransforms(Engine::NodeRef rootTr) {
    const Engine::Node* root = rootTr.get();
    // The last child of the grid node is not a row, so a board needs at least two children. A scene
    // without them has no board: say so once instead of reading cells that are not there.
    if (!root || root->childCount() < 2) {
        Engine::Log::error("Board cells: the grid node has no row of cells; the board is left empty");
        return Dice::NodeGrid(0, 0);
    }
    const int rowCount = root->childCount() - 1;
    const int colCount = root->child(0)->childCount();

    Dice::NodeGrid grid(rowCount, colCount);
    for (int r = 0; r < rowCount; ++r) {
        const Engine::Node* row = root->child(r);
        for (int c = 0; c < colCount; ++c) {
            Engine::Node* cell = row->child(c);
            if (!cell) {
                // A row shorter than the first leaves its missing cells empty in the grid.
                std::ostringstream line;
                line << "Board cells: row " << r << " has no cell " << c << "; that cell stays empty";
                Engine::Log::error(line.str());
                continue;
            }
            grid.at(r, c) = cell->ref();
            cell->addComponent<CellComponent>(Dice::Index(r, c));
        }
    }
    return grid;
}

void BaseCellController::ActiveHintHandle(const std::vector<Engine::NodeRef>& list) {
    // The drag reports the cells on every step; leave them alone while the group stays over them.
    if (Compare(list)) return;
    ClearColor();
    SetColor(list);
}

void BaseCellController::DeActiveHintHandle() { ClearColor(); }

bool BaseCellController::Compare(const std::vector<Engine::NodeRef>& list) const {
    if (!_lastHintList) return false;
    const std::vector<Engine::NodeRef>& hinted = *_lastHintList;
    return std::all_of(list.begin(), list.end(), [&hinted](const Engine::NodeRef& cell) {
        return std::find(hinted.begin(), hinted.end(), cell) != hinted.end();
    });
}

void BaseCellController::SetColor(const std::vector<Engine::NodeRef>& list) {
    for (const Engine::NodeRef& cell : list) Tint(cell, _cellSettings->ActiveHintColor());
    _lastHintList = list;
}

void BaseCellController::ClearColor() {
    if (_lastHintList)
        for (const Engine::NodeRef& cell : *_lastHintList) Tint(cell, _cellSettings->InactiveHintColor());
    _lastHintList.reset();
}

void BaseCellController::ClearAllCellColor() {
    const Dice::NodeGrid* grid = _cellMatrixTr->Matrix();
    if (!grid) return;
    for (int r = 0; r < grid->rows(); ++r)
        for (int c = 0; c < grid->cols(); ++c) Tint(grid->at(r, c), _cellSettings->InactiveHintColor());
}

Engine::NodeRef BaseCellController::StoredCell(Dice::Index index) const {
    const Dice::NodeGrid* grid = _cellMatrixTr->Matrix();
    // Before the first cell controller has started there is no grid yet; its start sets every collider
    // from the dice on the board, so nothing is lost here.
    if (!grid) return {};
    if (!grid->contains(index.row, index.col)) {
        std::ostringstream line;
        line << "Board cells: cell " << index << " is off the board; its collider is left as it is";
        Engine::Log::error(line.str());
        return {};
    }
    return grid->at(index.row, index.col);
}

void BaseCellController::SetActiveCollider(Dice::Index index, bool value) { SetNodeCollider(StoredCell(index), value); }

void BaseCellController::SetActiveCollider(const std::vector<Dice::Index>& list, bool value) {
    for (const Dice::Index& index : list) SetActiveCollider(index, value);
}

void BaseCellController::DeActiveColliderHandle(Dice::Index index) { SetActiveCollider(index, false); }

void BaseCellController::DeActiveColliderHandle(int i, Dice::Index index, Engine::Vector3 pos) {
    (void)i;
    (void)pos;
    ClearColor();
    SetActiveCollider(index, false);
}

void BaseCellController::DeActiveColliderHandle(const std::vector<Dice::Index>& list) {
    ClearColor();
    SetActiveCollider(list, false);
}

void BaseCellController::ActiveColliderHandle(const std::vector<Dice::Index>& list) { SetActiveCollider(list, true); }

void BaseCellController::SetActiveAllColliderHandler() {
    const Dice::NodeGrid* grid = _cellMatrixTr->Matrix();
    if (!grid) return;
    for (int r = 0; r < grid->rows(); ++r)
        for (int c = 0; c < grid->cols(); ++c) SetNodeCollider(grid->at(r, c), true);
}

void BaseCellController::SetNodeCollider(Engine::NodeRef cell, bool value) {
    Engine::Node* node = cell.get();
    if (!node) return;
    if (Engine::Collider2D* collider = node->getComponent<Engine::Collider2D>()) collider->setEnabled(value);
}

void BaseCellController::Tint(Engine::NodeRef cell, Engine::Color color) {
    Engine::Node* node = cell.get();
    if (!node) return;
    if (Engine::Sprite* sprite = node->getComponent<Engine::Sprite>()) sprite->setTint(color);
}

}  // namespace Cell
