// Test scene for the spawner and the merge engine: a board of cells, the dice pool, both components and
// a log of every channel they raise.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "BaseSO/IntValue.h"
#include "Dice/DiceCollectController.h"
#include "Dice/DiceComponent.h"
#include "Dice/DiceData.h"
#include "Dice/DiceDropController.h"
#include "Dice/DiceItems.h"
#include "Dice/DiceMatrixInt.h"
#include "Dice/DiceMatrixTr.h"
#include "Dice/DiceSpawnController.h"
#include "Dice/DiceSpawnSettings.h"
#include "Dice/RotateData.h"
#include "Engine/Animations.h"
#include "Engine/Application.h"
#include "Engine/Node.h"
#include "Engine/NodePool.h"
#include "Engine/NodeTemplate.h"
#include "Events/Subscriptions.h"
#include "Game/BaseManager.h"
#include "Game/Manager.h"
#include "Platform/MemoryKeyValueStore.h"
#include "Platform/RecordingAudioManager.h"
#include "Save/PlayerOptions.h"
#include "Save/SaveSystem.h"
#include "Sound/SoundController.h"
#include "Vocabulary/BonusCanvasChannels.h"
#include "Vocabulary/CellMatrixTr.h"
#include "Vocabulary/CellSettings.h"
#include "Vocabulary/Tags.h"

namespace SpawnTest {

using Dice::Index;

/// Frame length of every test: the waits of the game (0.05 s and up) are whole numbers of frames.
constexpr float Frame = 0.01f;
/// Half a frame: the tolerance of a time read from the log.
constexpr double Slack = 0.005;

/// Parses a board written one row per line ("0 0 3\n0 3 0"); blank lines are skipped.
inline Dice::IntGridPtr ParseBoard(std::string_view text) {
    std::vector<std::vector<int>> rows;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream cells(line);
        std::vector<int> row;
        for (int value = 0; cells >> value;) row.push_back(value);
        if (!row.empty()) rows.push_back(row);
    }
    auto grid = std::make_shared<Dice::IntGrid>(static_cast<int>(rows.size()),
                                                rows.empty() ? 0 : static_cast<int>(rows.front().size()));
    for (int r = 0; r < grid->rows(); ++r)
        for (int c = 0; c < grid->cols(); ++c) grid->at(r, c) = rows[static_cast<size_t>(r)].at(static_cast<size_t>(c));
    return grid;
}

/// Writes a grid the way `ParseBoard` reads it.
inline std::string FormatBoard(const Dice::IntGrid& grid) {
    std::string text;
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) text += (c ? " " : "") + std::to_string(grid.at(r, c));
        text += '\n';
    }
    return text;
}

inline std::string Text(const Index& index) {
    std::ostringstream out;
    out << index;
    return out.str();
}

inline std::string Text(const std::vector<Index>& list) {
    std::string text;
    for (const Index& index : list) text += (text.empty() ? "" : " ") + Text(index);
    return text;
}

/// One raise seen on a channel, with the game time it happened at.
struct Event {
    double time;
    std::string text;
};

class SpawnFixture : public ::testing::Test {
protected:
    /// Seed of the engine's random source in every test.
    static constexpr std::uint64_t Seed = 1234;
    /// The cell at (row, col) stands at (col × CellPitch, −row × CellPitch).
    static constexpr float CellPitch = 1.5f;
    static constexpr Engine::Vector3 ScroolBarPosition{0.0f, 6.0f, 0.0f};

    SpawnFixture() : _diceData(&_tags) {
        for (int t = 0; t < 7; ++t) {
            Engine::NodeTemplate& tpl = _templates[static_cast<size_t>(t)];
            const int value = t + 1;
            tpl.name = "Dice" + std::to_string(value);
            tpl.localScale = {0.9f, 0.9f, 0.9f};
            tpl.rotation = {0.0f, 0.0f, 0.0f};
            tpl.build = [value](Engine::Node& node) {
                node.addComponent<Dice::DiceComponent>(value);
                if (value == 7) {
                    node.addComponent<Engine::Animations>().define("Scale", [](Engine::Node& die) {
                        return Engine::Tween::punchScale(die.ref(), {0.2f, 0.2f, 0.0f}, 0.3f);
                    });
                }
            };
            _templatePointers[static_cast<size_t>(t)] = &tpl;
        }
        _diceItems = Dice::DiceItems(_templatePointers);
    }

    void SetUp() override {
        Save::SaveSystem::SetStore(&_store);
        Save::PlayerOptions::Load();  // every test starts from its fresh store's settings
        Sound::SoundController::SetAudioManager(&_audio);
        Listen();
    }

    void TearDown() override {
        Unlisten();
        Sound::SoundController::SetAudioManager(nullptr);
        Save::SaveSystem::SetStore(nullptr);
    }

    /// Builds the scene for a board of `rows` × `cols` cells and starts it with one frame; a scene built
    /// before in the same test is thrown away first.
    void Build(int rows, int cols) {
        if (spawner) TearDownScene();
        _cellSettings = std::make_unique<Cell::CellSettings>(rows, cols);
        _diceMatrixInt = std::make_unique<Dice::DiceMatrixInt>(_cellSettings.get());
        _diceMatrixTr = std::make_unique<Dice::DiceMatrixTr>(_cellSettings.get(), nullptr);

        Dice::NodeGrid cells(rows, cols);
        Engine::Node& grid = app.createNode("Grid");
        for (int r = 0; r < rows; ++r) {
            Engine::Node& row = app.createNode("Row" + std::to_string(r), grid.ref());
            for (int c = 0; c < cols; ++c) {
                Engine::Node& cell = app.createNode("Cell", row.ref());
                cell.setPosition(CellPosition(Index(r, c)));
                cells.at(r, c) = cell.ref();
            }
        }
        _cellMatrixTr.Process(cells);
        _poolParent = app.createNode("DicePoolParent").ref();
        _diceParent = app.createNode("DiceParent").ref();
        _scroolBar = app.createNode("ScroolBar").ref();
        _scroolBar->setPosition(ScroolBarPosition);

        Dice::AbstractBaseDiceSpawnController::Design spawn;
        spawn._dicePoolParentTr = _poolParent;
        spawn._diceParentTr = _diceParent;
        spawn._scroolBarTr = _scroolBar;
        spawn._diceSpawnSettings = &_spawnSettings;
        spawn._diceData = &_diceData;
        spawn._diceItems = &_diceItems;
        spawn._maxRange = &_maxRange;
        spawn._diceMatrixInt = _diceMatrixInt.get();
        spawn._diceMatrixTr = _diceMatrixTr.get();
        spawn._rotateData = &_rotateData;
        spawn._cellMatrixTr = &_cellMatrixTr;
        spawn._cellSettings = _cellSettings.get();
        spawner = &app.createNode("Spawner").addComponent<Dice::DiceSpawnController>(spawn);

        Dice::DiceCollectController::Design collect;
        collect._diceMatrixInt = _diceMatrixInt.get();
        collect._dicematrixTr = _diceMatrixTr.get();
        collect._scroolBarTr = _scroolBar;
        collector = &app.createNode("Collector").addComponent<Dice::DiceCollectController>(collect);
        Step();
    }

    /// Announces a game record as the game manager does, then lets the current group grow.
    void Load(std::string_view board, std::vector<int> current, std::vector<int> next) {
        Save::Data data = Game::BaseManager::NewGameRecord();
        if (!board.empty()) data.diceMatrix = ParseBoard(board);
        data.currentDiceList = std::move(current);
        data.nextDiceList = std::move(next);
        Game::BaseManager::DataLoaded.raise(data);
        RunFor(0.5f);
        events.clear();
        arrivals.clear();
    }

    /// What the drop does when a group fits: the group is used up and the filled cells are announced.
    /// The dice themselves are already on the board (written into the loaded board text).
    void Insert(const std::vector<Index>& cells) {
        _diceData.SetDiceStat(Dice::DiceState::EMPTY);
        app.destroy(_diceData.CurrentDiceGroup());
        insertTime = app.time().time;
        Dice::DiceDropController::DiceInserted.raise(cells);
    }

    /// As the game manager does after a clear: the new game arrives when every die has gone.
    void StartNewGameOnClear() { _newGameOnClear = true; }

    void Step() { app.step(Frame); }
    void RunFor(float seconds) {
        const int frames = static_cast<int>(seconds / Frame + 0.5f);
        for (int i = 0; i < frames; ++i) Step();
    }
    /// Seconds since the last `Insert`.
    double SinceInsert() const { return app.time().time - insertTime; }

    Engine::Vector3 CellPosition(Index index) const {
        return {static_cast<float>(index.col) * CellPitch, -static_cast<float>(index.row) * CellPitch, 0.0f};
    }

    std::string BoardText() const { return FormatBoard(*_diceMatrixInt->Matrix()); }
    Engine::NodePool& Pool() { return app.pools().pool(Dice::AbstractBaseDiceSpawnController::POOLNAME); }

    /// The value of a die node (0 for none).
    static int ValueOf(Engine::NodeRef die) {
        const Dice::DiceComponent* dice = die ? die->getComponent<Dice::DiceComponent>() : nullptr;
        return dice ? dice->Id() : 0;
    }
    /// The values of a group's dice in child order ("2 1"); "" for a group that is gone.
    std::string GroupValues(Engine::NodeRef group) const {
        std::string text;
        if (!group) return text;
        for (const Engine::Node* die : group->children())
            text += (text.empty() ? "" : " ") + std::to_string(ValueOf(die->ref()));
        return text;
    }

    /// The texts of the logged events, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Event& event : events) texts.push_back(event.text);
        return texts;
    }
    /// The time of the first logged event with this text, or −1.
    double TimeOf(std::string_view text) const {
        for (const Event& event : events)
            if (event.text == text) return event.time;
        return -1.0;
    }

    /// Checks the board's bookkeeping at rest: every occupied cell holds a spawned die of its value, and
    /// every spawned die is on the board or in the current or next group.
    void ExpectDiceAccountedFor() {
        std::vector<Engine::NodeRef> known;
        for (int r = 0; r < _cellSettings->RowCount(); ++r) {
            for (int c = 0; c < _cellSettings->ColCount(); ++c) {
                const int value = _diceMatrixInt->GetValue(Index(r, c));
                if (value == 0) continue;
                const Engine::NodeRef die = _diceMatrixTr->GetDice(Index(r, c));
                EXPECT_TRUE(Pool().isSpawned(die)) << "no die in the pool for " << Text(Index(r, c));
                EXPECT_EQ(ValueOf(die), value) << "die of another value at " << Text(Index(r, c));
                known.push_back(die);
            }
        }
        for (const Engine::NodeRef& group : {_diceData.CurrentDiceGroup(), _diceData.NextDiceGroup()})
            if (group)
                for (const Engine::Node* die : group->children()) known.push_back(die->ref());
        for (const Engine::NodeRef& die : Pool().spawned())
            EXPECT_NE(std::find(known.begin(), known.end(), die), known.end())
                << "a spawned die of value " << ValueOf(die) << " belongs to nothing";
    }

    // Order matters: the assets outlive the application, which destroys the components first.
    UI::Tags _tags;
    std::array<Engine::NodeTemplate, 7> _templates;
    Dice::DiceItems::Templates _templatePointers{};
    Dice::DiceItems _diceItems;
    Dice::DiceSpawnSettings _spawnSettings;
    Dice::DiceData _diceData;
    Dice::RotateData _rotateData;
    BaseSO::IntValue _maxRange;
    Cell::CellMatrixTr _cellMatrixTr;
    std::unique_ptr<Cell::CellSettings> _cellSettings;
    std::unique_ptr<Dice::DiceMatrixInt> _diceMatrixInt;
    std::unique_ptr<Dice::DiceMatrixTr> _diceMatrixTr;
    Platform::MemoryKeyValueStore _store;
    Platform::RecordingAudioManager _audio;

    Engine::Application app{Seed};
    Engine::NodeRef _poolParent, _diceParent, _scroolBar;
    Dice::DiceSpawnController* spawner = nullptr;
    Dice::DiceCollectController* collector = nullptr;

    std::vector<Event> events;
    std::vector<Engine::NodeRef> arrivals;  // DiceMoveCompleted, in order
    std::vector<Index> loaded;              // DiceLoaded, in order
    double insertTime = 0.0;

private:
    void TearDownScene() {
        const std::vector<Engine::Node*> roots = app.scene().roots();
        for (Engine::Node* root : roots) app.destroy(root);
        app.pools().clearAll();
        _cellMatrixTr.Release();
        _diceData.SetCurrentDiceGroup({});
        _diceData.SetNextDiceGroup({});
        spawner = nullptr;
        collector = nullptr;
        Step();
        events.clear();
        arrivals.clear();
        loaded.clear();
    }

    using Collect = Dice::DiceCollectController;
    using Spawner = Dice::AbstractBaseDiceSpawnController;

    void Log(std::string text) { events.push_back({app.time().time, std::move(text)}); }

    // Added before the components exist, so the log sees each raise before the components act on it.
    void Listen() {
        listening.add(Collect::ScoreIncreased, this, [this](int amount, int multiplier) {
            Log("Score " + std::to_string(amount) + " x" + std::to_string(multiplier));
        });
        listening.add(Collect::DiceCollectCompleted, this,
                      [this](const std::vector<Index>& list) { Log("Collected " + Text(list)); });
        listening.add(Collect::NewDiceCreated, this, [this](int value, Index index, Engine::Vector3) {
            Log("New " + std::to_string(value) + " at " + Text(index));
        });
        listening.add(Collect::DiceCheckCompleted, this, [this] { Log("CheckCompleted"); });
        listening.add(Collect::LightningLineCreated, this, [this](const std::vector<Index>& list, int count) {
            Log("Lightning " + Text(list) + " from " + std::to_string(count));
        });
        listening.add(Collect::LightningLineDestroy, this, [this] { Log("LightningDestroy"); });
        listening.add(Collect::DiceMoveCompleted, this, [this](Engine::NodeRef die) { arrivals.push_back(die); });
        listening.add(Spawner::GameOvered, this, [this] { Log("GameOvered"); });
        listening.add(Spawner::CurrentDiceInitalized, this, [this] { Log("CurrentDiceInitalized"); });
        listening.add(Spawner::DiceLoaded, this, [this](Index index) { loaded.push_back(index); });
        listening.add(Spawner::AllDicesDeSpawned, this, [this] {
            Log("AllDicesDeSpawned");
            if (_newGameOnClear) Game::BaseManager::DataLoaded.raise(Game::BaseManager::NewGameRecord());
        });
    }

    void Unlisten() { listening.clear(); }

    bool _newGameOnClear = false;
    Events::Subscriptions listening;
};

}  // namespace SpawnTest
