// A small board scene for the turn's tests: 3 × 3 cells, a spawn area, a dice group, fed by touches.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "BaseSO/FloatValue.h"
#include "Cell/CellController.h"
#include "Dice/DiceComponent.h"
#include "Dice/DiceData.h"
#include "Dice/DiceDropController.h"
#include "Dice/DiceMatrixInt.h"
#include "Dice/DiceMatrixTr.h"
#include "Dice/DiceMovementController.h"
#include "Dice/DiceRotateController.h"
#include "Dice/DiceSpawnSettings.h"
#include "Dice/RotateData.h"
#include "Engine/Application.h"
#include "Engine/Collider2D.h"
#include "Engine/Node.h"
#include "Engine/Sprite.h"
#include "Events/Subscriptions.h"
#include "Inp/InputController.h"
#include "Platform/RecordingAudioManager.h"
#include "Sound/SoundController.h"
#include "Vocabulary/CellComponent.h"
#include "Vocabulary/CellMatrixTr.h"
#include "Vocabulary/CellSettings.h"
#include "Vocabulary/GameState.h"
#include "Vocabulary/Tags.h"

namespace TurnTest {

using Dice::DiceState;
using Dice::Index;
using Engine::NodeRef;
using Engine::Vector3;

// One frame of the tests: the glide, turn and return times (0.15 s, 0.2 s, 0.3 s) are whole frames.
inline constexpr float kFrame = 0.05f;
inline constexpr float kCellPitch = 1.5f;
inline constexpr Vector3 kSpawnPoint{0.0f, -4.9f, 0.0f};
inline constexpr Vector3 kNowhere{-4.0f, -7.5f, 0.0f};  // on the screen, over no collider
inline const Engine::Color kActive = Engine::Color::fromHex(0x7FE3B0);
inline const Engine::Color kInactive = Engine::Color::fromHex(0x383E78);

/// Every placement component of the board on one node, the shared assets they refer to, and a board
/// of 3 × 3 cells (row 0 at the top, column 0 on the left) over a spawn area.
class TurnScene : public ::testing::Test {
protected:
    void SetUp() override {
        Sound::SoundController::SetAudioManager(&audio);
        app.camera().setScreenSize(900, 1600);
        app.camera().setOrthographicSize(8.0f);
        app.camera().setPosition({0.0f, 0.0f, -10.0f});
        moveSpeed.SetValue(1.0f);
        rotateTime.SetValue(0.2f);

        diceParent = app.createNode("Dice").ref();
        buildGrid();
        Engine::Node& spawnArea = app.createNode("SpawnArea");
        spawnArea.setTag("SpawnArea");
        spawnArea.setPosition(kSpawnPoint);
        spawnArea.addComponent<Engine::BoxCollider2D>(Engine::Vector2{3.6f, 2.2f});
        arrow = app.createNode("Arrow").ref();
        arrow->setPosition(kSpawnPoint + Vector3{0.0f, -1.3f, 0.0f});

        diceMatrixInt.CreateDiceMatrix();
        diceMatrixTr.CreateDiceMatrix();
    }

    void TearDown() override {
        listening.clear();
        Sound::SoundController::SetAudioManager(nullptr);
    }

    /// Adds the placement components (input, drag, drop, cells, rotation) and runs their start.
    void startBoard() {
        addBoard();
        frame();  // start()
        audio.takePlayedGroups();
    }

    /// Adds the placement components; they hear their channels at once and start in the next frame.
    void addBoard() {
        Engine::Node& board = app.createNode("Board");
        board.addComponent<Inp::InputController>();
        board.addComponent<Dice::DiceMovementController>(Dice::DiceMovementController::Design{
            ._tags = &tags, ._gameStat = &gameState, ._diceData = &diceData, ._moveSpeed = &moveSpeed});
        board.addComponent<Dice::DiceDropController>(
            Dice::DiceDropController::Design{._diceData = &diceData,
                                             ._diceSpawnSetting = &spawnSettings,
                                             ._diceMatrixTr = &diceMatrixTr,
                                             ._diceMatrixInt = &diceMatrixInt,
                                             ._diceParent = diceParent});
        Cell::CellController::Design cells;
        cells._gridTransform = grid;
        cells._cellSettings = &cellSettings;
        cells._cellMatrixTr = &cellMatrixTr;
        cells._diceParentTr = diceParent;
        cells._tags = &tags;
        cells._diceData = &diceData;
        cellController = &board.addComponent<Cell::CellController>(cells);
        board.addComponent<Dice::DiceRotateController>(Dice::DiceRotateController::Design{
            ._diceData = &diceData, ._rotateData = &rotateData, ._rotateTime = &rotateTime, ._arrowTr = arrow});
        boardNode = board.ref();
    }

    /// A current group at rest at the spawn point made of dice of these values (one or two), IDLE.
    NodeRef makeGroup(std::vector<int> values, Vector3 firstChild = {-0.75f, 0.0f, 0.0f},
                      Vector3 secondChild = {0.75f, 0.0f, 0.0f}) {
        Engine::Node& group = app.createNode("Group");
        group.setPosition(kSpawnPoint);
        for (std::size_t i = 0; i < values.size(); ++i) {
            Engine::Node& die = app.createNode("Die" + std::to_string(values[i]), group.ref());
            die.setLocalPosition(values.size() == 1 ? Vector3{} : (i == 0 ? firstChild : secondChild));
            die.addComponent<Dice::DiceComponent>(values[i]);
        }
        group.setLocalScale(spawnSettings.CurrentDiceScale());
        diceData.SetCurrentDiceGroup(group.ref());
        diceData.SetDiceStat(DiceState::IDLE);
        rotateData.SetDiceRotation(values.size() == 1 ? Dice::DiceRotation::SINGLE : Dice::DiceRotation::DOUBLE0);
        return group.ref();
    }

    /// A die already on the board at `cell` (both grids written), under the dice parent.
    NodeRef placeDie(Index cell, int value) {
        Engine::Node& die = app.createNode("BoardDie", diceParent);
        die.setPosition(cellPosition(cell) + Vector3{0.0f, 0.0f, -1.5f});
        die.addComponent<Dice::DiceComponent>(value);
        diceMatrixInt.SetValue(cell, value);
        diceMatrixTr.SetDice(cell, die.ref());
        return die.ref();
    }

    // Touches, one frame each, at world positions.
    void touchDown(Vector3 world) {
        app.input().fingerDown(0, pixels(world));
        frame();
    }
    void touchMove(Vector3 world) {
        app.input().fingerMove(0, pixels(world));
        frame();
    }
    void touchUp() {
        app.input().fingerUp(0, lastPixels);
        frame();
    }
    /// A finger put on the spawn area and lifted without moving.
    void tap(Vector3 world = kSpawnPoint) {
        touchDown(world);
        touchUp();
    }
    /// Picks the group up at the spawn point and drags it so that it ends 2 units above `finger`.
    void dragTo(Vector3 finger) {
        touchDown(kSpawnPoint);
        touchMove(finger);
    }
    /// The finger position that holds the group's origin at `groupAt` (the group is held 2 units above it).
    static Vector3 fingerFor(Vector3 groupAt) { return groupAt - Vector3{0.0f, 2.0f, 0.0f}; }

    void frame() { app.step(kFrame); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    /// World position of a cell of the 3 × 3 board.
    static Vector3 cellPosition(Index cell) {
        return {(static_cast<float>(cell.col) - 1.0f) * kCellPitch, 2.0f - static_cast<float>(cell.row) * kCellPitch,
                0.0f};
    }
    NodeRef cell(Index index) const { return grid->child(index.row)->child(index.col)->ref(); }
    Engine::Color tint(Index index) const { return cell(index)->getComponent<Engine::Sprite>()->tint(); }
    bool colliderOpen(Index index) const { return cell(index)->getComponent<Engine::Collider2D>()->enabled(); }
    /// The cells whose collider is open, row by row.
    std::vector<Index> openCells() const {
        std::vector<Index> open;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (colliderOpen(Index(r, c))) open.push_back(Index(r, c));
        return open;
    }
    static std::vector<Index> allCellsBut(const std::vector<Index>& closed) {
        std::vector<Index> open;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                bool isClosed = false;
                for (const Index& index : closed) isClosed = isClosed || index == Index(r, c);
                if (!isClosed) open.push_back(Index(r, c));
            }
        return open;
    }

    /// Records the hover channels as "Enter (r, c) (r, c)" / "Exit" and the inserts as "Inserted ...".
    void recordChannels() {
        listening.add(Dice::DiceMovementController::DiceCollisionEnter, this,
                      [this](const std::vector<NodeRef>& cells) {
                          std::string line = "Enter";
                          for (const NodeRef& c : cells) line += " " + describe(c);
                          reports.push_back(line);
                      });
        listening.add(Dice::DiceMovementController::DiceCollisionExit, this, [this] { reports.push_back("Exit"); });
        listening.add(Dice::DiceDropController::DiceInserted, this, [this](const std::vector<Index>& cells) {
            std::string line = "Inserted";
            for (const Index& c : cells) line += " (" + std::to_string(c.row) + ", " + std::to_string(c.col) + ")";
            line += diceData.CurrentDiceGroup() ? " group alive" : " group gone";
            reports.push_back(line);
        });
    }
    std::vector<std::string> takeReports() { return std::exchange(reports, {}); }

    Engine::Application app;
    Platform::RecordingAudioManager audio;

    UI::Tags tags;
    Game::GameState gameState;
    Cell::CellSettings cellSettings{3, 3, kActive, kInactive};
    Cell::CellMatrixTr cellMatrixTr;
    BaseSO::FloatValue moveSpeed;
    BaseSO::FloatValue rotateTime;
    BaseSO::FloatValue diceMoveTime{0.1f};
    Dice::DiceData diceData{&tags};
    Dice::RotateData rotateData;
    Dice::DiceSpawnSettings spawnSettings;
    Dice::DiceMatrixInt diceMatrixInt{&cellSettings};
    Dice::DiceMatrixTr diceMatrixTr{&cellSettings, &diceMoveTime};

    NodeRef grid;
    NodeRef diceParent;
    NodeRef arrow;
    NodeRef boardNode;
    Cell::CellController* cellController = nullptr;
    std::vector<std::string> reports;
    Events::Subscriptions listening;

private:
    void buildGrid() {
        Engine::Node& gridNode = app.createNode("Grid");
        for (int r = 0; r < 3; ++r) {
            Engine::Node& row = app.createNode("Row" + std::to_string(r), gridNode.ref());
            for (int c = 0; c < 3; ++c) {
                Engine::Node& cellNode = app.createNode("Cell" + std::to_string(r) + std::to_string(c), row.ref());
                cellNode.setTag("Cell");
                cellNode.setPosition(cellPosition(Index(r, c)));
                cellNode.addComponent<Engine::Sprite>(Engine::ShapeKind::RoundedRect, Engine::Vector2{1.38f, 1.38f},
                                                      Engine::Color::white());
                cellNode.addComponent<Engine::BoxCollider2D>(Engine::Vector2{1.38f, 1.38f});
            }
        }
        // The grid node's last child is the board's frame, never read as a row even though it has children.
        Engine::Node& frameNode = app.createNode("Frame", gridNode.ref());
        for (int i = 0; i < 4; ++i) app.createNode("Corner", frameNode.ref());
        grid = gridNode.ref();
    }

    std::string describe(const NodeRef& cellNode) const {
        const Cell::CellComponent* component = cellNode ? cellNode->getComponent<Cell::CellComponent>() : nullptr;
        if (!component) return "?";
        return "(" + std::to_string(component->Index().row) + ", " + std::to_string(component->Index().col) + ")";
    }

    Engine::Vector2 pixels(Vector3 world) {
        const Vector3 screen = app.camera().worldToScreen(world);
        lastPixels = {screen.x, screen.y};
        return lastPixels;
    }
    Engine::Vector2 lastPixels;
};

}  // namespace TurnTest
