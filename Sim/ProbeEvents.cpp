// The game channels whose arguments the probe records.
#include "Sim/ProbeEvents.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Dice/AbstractBaseDiceSpawnController.h"
#include "Dice/DiceCollectController.h"
#include "Dice/DiceDropController.h"
#include "Engine/NodeRef.h"
#include "Game/BaseManager.h"
#include "Game/Manager.h"
#include "UI/ClickableButton.h"
#include "Vocabulary/BonusCanvasChannels.h"
#include "Vocabulary/GameState.h"
#include "Vocabulary/Index.h"

namespace Sim {

namespace {

using nlohmann::json;

// An empty list becomes [] rather than null, because the array is created explicitly. Cells (1, 2)
// and (0, 3) give [[1,2],[0,3]], in the order received.
json Cells(const std::vector<Dice::Index>& list) {
    json out = json::array();
    for (const Dice::Index& index : list) out.push_back(json::array({index.row, index.col}));
    return out;
}

}  // namespace

// Each recorder keeps a pointer to `record`, so the record must stay at one address for as long as
// `hooks` holds the subscriptions. It should already be a JSON array, as `push_back` throws on
// other values except null.
void ProbeEvents::Hook(Events::Subscriptions& hooks, json& record) {
    // The recorders copy this pointer because they run after Hook has returned, when a reference
    // to this local would dangle.
    json* out = &record;
    // Every hook is a free callable filed under the record it writes to.
    auto hook = [&hooks, out](auto& channel, auto&& f) { hooks.add(channel, out, std::forward<decltype(f)>(f)); };
    // Of the loaded data only the state's name and the score are kept.
    hook(Game::BaseManager::DataLoaded, [out](Save::Data data) {
        out->push_back(
            json::array({"BaseManager.DataLoaded", std::string(Game::StateName(data.gameState)), data.score}));
    });
    // Only the pointer `name` is stored, so pass a string literal. The node is dropped: two
    // buttons of the same type leave equal entries.
    auto button = [out](const char* name) {
        return [out, name](Engine::NodeRef, UI::ClickableBtnType type) {
            out->push_back(json::array({name, std::string(UI::ClickableBtnTypeName(type))}));
        };
    };
    hook(UI::ClickableButton::ButtonSelected, button("ClickableButton.ButtonSelected"));
    hook(UI::ClickableButton::ButtonExit, button("ClickableButton.ButtonExit"));
    hook(UI::ClickableButton::ButtonClicked, button("ClickableButton.ButtonClicked"));
    // Even a channel without arguments is recorded as an array, so element 0 is the channel name
    // in every entry.
    auto plain = [out](const char* name) { return [out, name] { out->push_back(json::array({name})); }; };
    hook(Dice::DiceDropController::DiceInserted, [out](const std::vector<Dice::Index>& cells) {
        out->push_back(json::array({"DiceDropController.DiceInserted", Cells(cells)}));
    });
    hook(Dice::DiceCollectController::ScoreIncreased, [out](int amount, int multiplier) {
        out->push_back(json::array({"DiceCollectController.ScoreIncreased", amount, multiplier}));
    });
    hook(Dice::DiceCollectController::DiceCollectCompleted, [out](const std::vector<Dice::Index>& cells) {
        out->push_back(json::array({"DiceCollectController.DiceCollectCompleted", Cells(cells)}));
    });
    // The position is left out. Value 3 at row 1, column 2 is recorded as
    // ["DiceCollectController.NewDiceCreated", 3, [1, 2]].
    hook(Dice::DiceCollectController::NewDiceCreated, [out](int value, Dice::Index index, Engine::Vector3) {
        out->push_back(
            json::array({"DiceCollectController.NewDiceCreated", value, json::array({index.row, index.col})}));
    });
    // `count` is recorded as raised, not worked out from the cells.
    hook(Dice::DiceCollectController::LightningLineCreated, [out](const std::vector<Dice::Index>& cells, int count) {
        out->push_back(json::array({"DiceCollectController.LightningLineCreated", Cells(cells), count}));
    });
    hook(Dice::DiceCollectController::LightningLineDestroy, plain("DiceCollectController.LightningLineDestroy"));
    hook(Dice::DiceCollectController::DiceCheckCompleted, plain("DiceCollectController.DiceCheckCompleted"));
    hook(Dice::AbstractBaseDiceSpawnController::GameOvered, plain("AbstractBaseDiceSpawnController.GameOvered"));
    hook(Dice::AbstractBaseDiceSpawnController::AllDicesDeSpawned,
         plain("AbstractBaseDiceSpawnController.AllDicesDeSpawned"));
    hook(Dice::AbstractBaseDiceSpawnController::DiceLoaded, [out](Dice::Index index) {
        out->push_back(
            json::array({"AbstractBaseDiceSpawnController.DiceLoaded", json::array({index.row, index.col})}));
    });
    hook(Game::Manager::GameClearStarted, plain("Manager.GameClearStarted"));
    // Expectations must use the recorded text, "BonusCanvasController", which differs from the
    // class that holds the channel. z is dropped, and x and y go in without `Rounded`.
    hook(UI::BonusCanvasChannels::DiceChanged, [out](Engine::Vector3 position, int diceId) {
        out->push_back(json::array({"BonusCanvasController.DiceChanged", position.x, position.y, diceId}));
    });
}

}  // namespace Sim
