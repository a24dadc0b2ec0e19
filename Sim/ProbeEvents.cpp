// The game channels whose arguments the probe records.
#include "Sim/ProbeEvents.h"

#include <string>
#include <string_view>
#include <vector>

#include "Dice/AbstractBaseDiceSpawnController.h"
#include "Dice/DiceCollectController.h"
#include "Dice/DiceDropController.h"
#include "Dice/Index.h"
#include "Engine/NodeRef.h"
#include "Game/BaseManager.h"
#include "Game/GameState.h"
#include "Game/Manager.h"
#include "UI/BonusCanvasChannels.h"
#include "UI/ClickableButton.h"

namespace Sim {

namespace {

using nlohmann::json;

json Cells(const std::vector<Dice::Index>& list) {
    json out = json::array();
    for (const Dice::Index& index : list) out.push_back(json::array({index.row, index.col}));
    return out;
}

template <class Channel, class F>
void Record(Channel& channel, const void* key, F&& f) {
    channel.add(key, std::forward<F>(f));
}

}  // namespace

void ProbeEvents::Hook(const void* key, json& record) {
    json* out = &record;
    Record(Game::BaseManager::DataLoaded, key, [out](Save::Data data) {
        out->push_back(json::array({"BaseManager.DataLoaded", std::string(Game::StateName(data.gameState)), data.score}));
    });
    auto button = [out](const char* name) {
        return [out, name](Engine::NodeRef, UI::ClickableBtnType type) {
            out->push_back(json::array({name, std::string(UI::ClickableBtnTypeName(type))}));
        };
    };
    Record(UI::ClickableButton::ButtonSelected, key, button("ClickableButton.ButtonSelected"));
    Record(UI::ClickableButton::ButtonExit, key, button("ClickableButton.ButtonExit"));
    Record(UI::ClickableButton::ButtonClicked, key, button("ClickableButton.ButtonClicked"));
    auto plain = [out](const char* name) { return [out, name] { out->push_back(json::array({name})); }; };
    Record(Dice::DiceDropController::DiceInserted, key, [out](const std::vector<Dice::Index>& cells) {
        out->push_back(json::array({"DiceDropController.DiceInserted", Cells(cells)}));
    });
    Record(Dice::DiceCollectController::ScoreIncreased, key, [out](int amount, int multiplier) {
        out->push_back(json::array({"DiceCollectController.ScoreIncreased", amount, multiplier}));
    });
    Record(Dice::DiceCollectController::DiceCollectCompleted, key, [out](const std::vector<Dice::Index>& cells) {
        out->push_back(json::array({"DiceCollectController.DiceCollectCompleted", Cells(cells)}));
    });
    Record(Dice::DiceCollectController::NewDiceCreated, key, [out](int value, Dice::Index index, Engine::Vector3) {
        out->push_back(json::array({"DiceCollectController.NewDiceCreated", value, json::array({index.row, index.col})}));
    });
    Record(Dice::DiceCollectController::LightningLineCreated, key, [out](const std::vector<Dice::Index>& cells, int count) {
        out->push_back(json::array({"DiceCollectController.LightningLineCreated", Cells(cells), count}));
    });
    Record(Dice::DiceCollectController::LightningLineDestroy, key, plain("DiceCollectController.LightningLineDestroy"));
    Record(Dice::DiceCollectController::DiceCheckCompleted, key, plain("DiceCollectController.DiceCheckCompleted"));
    Record(Dice::AbstractBaseDiceSpawnController::GameOvered, key, plain("AbstractBaseDiceSpawnController.GameOvered"));
    Record(Dice::AbstractBaseDiceSpawnController::AllDicesDeSpawned, key,
           plain("AbstractBaseDiceSpawnController.AllDicesDeSpawned"));
    Record(Dice::AbstractBaseDiceSpawnController::DiceLoaded, key, [out](Dice::Index index) {
        out->push_back(json::array({"AbstractBaseDiceSpawnController.DiceLoaded", json::array({index.row, index.col})}));
    });
    Record(Game::Manager::GameClearStarted, key, plain("Manager.GameClearStarted"));
    Record(UI::BonusCanvasChannels::DiceChanged, key, [out](Engine::Vector3 position, int diceId) {
        out->push_back(json::array({"BonusCanvasController.DiceChanged", position.x, position.y, diceId}));
    });
}

void ProbeEvents::Unhook(const void* key) {
    Game::BaseManager::DataLoaded.remove(key);
    UI::ClickableButton::ButtonSelected.remove(key);
    UI::ClickableButton::ButtonExit.remove(key);
    UI::ClickableButton::ButtonClicked.remove(key);
    Dice::DiceDropController::DiceInserted.remove(key);
    Dice::DiceCollectController::ScoreIncreased.remove(key);
    Dice::DiceCollectController::DiceCollectCompleted.remove(key);
    Dice::DiceCollectController::NewDiceCreated.remove(key);
    Dice::DiceCollectController::LightningLineCreated.remove(key);
    Dice::DiceCollectController::LightningLineDestroy.remove(key);
    Dice::DiceCollectController::DiceCheckCompleted.remove(key);
    Dice::AbstractBaseDiceSpawnController::GameOvered.remove(key);
    Dice::AbstractBaseDiceSpawnController::AllDicesDeSpawned.remove(key);
    Dice::AbstractBaseDiceSpawnController::DiceLoaded.remove(key);
    Game::Manager::GameClearStarted.remove(key);
    UI::BonusCanvasChannels::DiceChanged.remove(key);
}

}  // namespace Sim
