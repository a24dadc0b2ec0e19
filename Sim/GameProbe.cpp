// Reads the running game's state as JSON for scenarios and tools, and records what happened between reads.
#include "Sim/GameProbe.h"

#include <cmath>
#include <functional>
#include <iostream>

#include "Dice/DiceComponent.h"
#include "Engine/Application.h"
#include "Engine/CanvasGroup.h"
#include "Engine/Collider2D.h"
#include "Engine/Log.h"
#include "Engine/Node.h"
#include "Engine/Sprite.h"
#include "Engine/TextLabel.h"
#include "Events/EventChannel.h"
#include "Sim/EffectsProbe.h"
#include "Frontends/Headless/HeadlessFrontend.h"
#include "Sim/ProbeEvents.h"
#include "Platform/KeyValueStore.h"
#include "Engine/Scene.h"
#include "Scenes/GameAssets.h"
#include "Scenes/PanelNodes.h"
#include "Scenes/SceneSetup.h"
#include "Scenes/TutorialNodes.h"
#include "Scenes/ScoreNodes.h"
#include "Score/ScoreTextsController.h"
#include "UI/BonusCanvasController.h"

namespace Sim {

namespace {

using nlohmann::json;

// Floats are shown to four places so that expectations can be written as plain decimals.
double Rounded(float v) { return std::round(static_cast<double>(v) * 10000.0) / 10000.0; }

json GroupPositions(Engine::NodeRef group) {
    json positions = json::array();
    if (Engine::Node* node = group.get())
        for (Engine::Node* child : node->children())
            positions.push_back(json::array({Rounded(child->position().x), Rounded(child->position().y)}));
    return positions;
}

json GroupValues(Engine::NodeRef group) {
    json values = json::array();
    if (Engine::Node* node = group.get()) {
        for (Engine::Node* child : node->children())
            if (auto* die = child->getComponent<Dice::DiceComponent>()) values.push_back(die->Id());
    }
    return values;
}

const char* PlaylistStateName(Platform::PlaylistState state) {
    switch (state) {
        case Platform::PlaylistState::STOPPED: return "STOPPED";
        case Platform::PlaylistState::PLAYING: return "PLAYING";
        case Platform::PlaylistState::PAUSED: return "PAUSED";
    }
    return "?";
}

const char* ShowingName(Platform::ScriptedAdvertService::Showing showing) {
    switch (showing) {
        case Platform::ScriptedAdvertService::Showing::NONE: return "NONE";
        case Platform::ScriptedAdvertService::Showing::INTERSTITIAL: return "INTERSTITIAL";
        case Platform::ScriptedAdvertService::Showing::REWARDED: return "REWARDED";
    }
    return "?";
}

// The text of every shown label by node name: active, enabled, and not faded out by a canvas group
// above it (as the renderer draws them). A name that several shown labels share (the floating texts'
// "Points", say) maps to their texts in scene order.
json ShownLabels(const Engine::Scene& scene) {
    json out = json::object();
    std::function<void(const Engine::Node&, float)> visit = [&](const Engine::Node& node, float alpha) {
        if (!node.isActiveInHierarchy()) return;
        if (const auto* group = node.getComponent<Engine::CanvasGroup>()) alpha *= group->alpha();
        if (alpha <= 0.0f) return;
        const auto* label = node.getComponent<Engine::TextLabel>();
        if (label != nullptr && label->isActiveAndEnabled()) {
            json& slot = out[node.name()];
            if (slot.is_null()) {
                slot = label->text();
            } else {
                if (!slot.is_array()) slot = json::array({slot});
                slot.push_back(label->text());
            }
        }
        for (const Engine::Node* child : node.children()) visit(*child, alpha);
    };
    for (const Engine::Node* root : scene.roots()) visit(*root, 1.0f);
    return out;
}

}  // namespace

const std::vector<std::string_view>& GameProbe::Keys() {
    static const std::vector<std::string_view> keys = {
        "scene",       "gameState",  "diceState",   "rotation",   "board",       "current",
        "next",        "currentPositions",          "nextPositions",             "score",      "bestScore",   "progress",   "changeCount", "adsCount",
        "groupAngle",  "arrow",      "buttons",      "hint",        "openCells",  "spawnedDice", "strayDice",
        "banner",      "scoreText",  "bestScoreText",             "arc",        "scoreTexts",  "confetti",
        "advert",      "interstitialShown",         "rewardedShown",             "music",
        "time",        "frame",      "store",       "sounds",     "events",      "eventArgs",
        "log",         "panels",     "maskIndex",   "demoMode",   "tutorial",    "hand",
        "services",    "menu",       "lightning",   "lightningLines",            "labels",     "floating",
        "panel",       "changeButton",
    };
    return keys;
}

bool GameProbe::IsKey(std::string_view key) {
    const std::string_view head = key.substr(0, key.find('.'));
    for (std::string_view k : Keys())
        if (k == head) return true;
    return false;
}

GameProbe::GameProbe(HeadlessFrontend& frontend, bool echoLog) : _frontend(frontend), _echoLog(echoLog) {
    Events::setRaiseObserver([this](std::string_view name) { _events.emplace_back(name); });
    Engine::Log::setSink([this](Engine::LogLevel level, std::string_view line) {
        _log.emplace_back(line);
        if (_echoLog || level == Engine::LogLevel::ERROR) std::cerr << "log: " << line << '\n';
    });
    HookEventArgs();
}

GameProbe::~GameProbe() {
    UnhookEventArgs();
    Engine::Log::resetSink();
    Events::setRaiseObserver({});
}

void GameProbe::HookEventArgs() { ProbeEvents::Hook(this, _eventArgs); }

void GameProbe::UnhookEventArgs() { ProbeEvents::Unhook(this); }

void GameProbe::collect() {
    for (std::string& group : _frontend.audio().takePlayedGroups()) _sounds.push_back(std::move(group));
}

void GameProbe::clearRecords() {
    _frontend.audio().takePlayedGroups();
    _sounds.clear();
    _events.clear();
    _eventArgs = json::array();
    _log.clear();
}

json GameProbe::Store() const {
    json store = json::object();
    for (const Platform::StoredEntry& entry : _frontend.store().entries()) {
        if (const int* i = std::get_if<int>(&entry.value)) {
            store[entry.key] = *i;
        } else if (const bool* b = std::get_if<bool>(&entry.value)) {
            store[entry.key] = *b;
        } else {
            // A stored record is JSON text; showing it as a value lets expectations reach its fields.
            const std::string& text = std::get<std::string>(entry.value);
            json parsed = json::parse(text, nullptr, false);
            store[entry.key] = parsed.is_discarded() ? json(text) : parsed;
        }
    }
    return store;
}

json GameProbe::value(std::string_view key, bool consume) {
    collect();
    if (key == "sounds" || key == "events" || key == "log") {
        std::vector<std::string>& record = key == "sounds" ? _sounds : key == "events" ? _events : _log;
        json out = record;
        if (consume) record.clear();
        return out;
    }
    if (key == "eventArgs") {
        json out = _eventArgs;
        if (consume) _eventArgs = json::array();
        return out;
    }
    if (key == "time") return std::round(_frontend.gameSeconds() * 10000.0) / 10000.0;
    if (key == "frame") return _frontend.frames();
    if (key == "store") return Store();
    if (key == "banner") return _frontend.adverts().isBannerShown();
    if (key == "advert") return ShowingName(_frontend.adverts().showing());
    if (key == "interstitialShown") return _frontend.adverts().interstitialShowCount();
    if (key == "rewardedShown") return _frontend.adverts().rewardedShowCount();
    if (key == "music") return PlaylistStateName(_frontend.audio().playlistState());
    if (key == "services") return ServicesState(_frontend);
    if (!_frontend.isRunning()) return nullptr;
    if (key == "menu") return MenuState(_frontend.app());
    if (key == "lightning") return LightningState(_frontend.app()).size();
    if (key == "lightningLines") return LightningState(_frontend.app());
    if (key == "labels") return ShownLabels(_frontend.app().scene());

    Engine::Application& app = _frontend.app();
    Scenes::GameAssets& assets = _frontend.assets();
    const Scenes::GameSceneNodes& nodes = _frontend.scenes().gameNodes();
    const auto& cells = _frontend.scenes().cells();
    if (key == "scene") return app.scenes().activeSceneIndex();
    if (key == "gameState") return std::string(Game::StateName(assets.gameState.Stat));
    if (key == "diceState") return std::string(Dice::DiceStateName(assets.diceData.DiceStat()));
    if (key == "rotation") return std::string(Dice::DiceRotationName(assets.rotateData.DiceRotation()));
    if (key == "board") {
        const Dice::IntGridPtr& grid = assets.diceMatrixInt.Matrix();
        if (!grid) return nullptr;
        json rows = json::array();
        for (int r = 0; r < grid->rows(); ++r) {
            json row = json::array();
            for (int c = 0; c < grid->cols(); ++c) row.push_back(grid->at(r, c));
            rows.push_back(row);
        }
        return rows;
    }
    if (key == "current") return GroupValues(assets.diceData.CurrentDiceGroup());
    if (key == "next") return GroupValues(assets.diceData.NextDiceGroup());
    if (key == "currentPositions") return GroupPositions(assets.diceData.CurrentDiceGroup());
    if (key == "nextPositions") return GroupPositions(assets.diceData.NextDiceGroup());
    if (key == "score") return assets.scoreData.Score;
    if (key == "bestScore") return assets.scoreData.BestScore;
    if (key == "progress") return assets.scroolBarAmount.Value();
    if (key == "changeCount") return assets.changeCount.Value();
    if (key == "adsCount") return assets.adsCount.Value();
    if (key == "maskIndex") return assets.maskIndex.Value();
    if (key == "demoMode") return assets.demoMode.Value;
    // Whether the guided first game's node is alive (and active) in the scene.
    if (key == "tutorial") return nodes.demoMode && nodes.demoMode->isActiveInHierarchy();
    if (key == "hand") {
        // The pointing hand: shown or not, where it is, and its uniform scale.
        const Engine::Node* hand = app.find(Scenes::TutorialHandNodeName);
        if (hand == nullptr) return nullptr;
        return json{{"shown", hand->isActiveInHierarchy()},
                    {"x", Rounded(hand->position().x)},
                    {"y", Rounded(hand->position().y)},
                    {"z", Rounded(hand->position().z)},
                    {"scale", Rounded(hand->localScale().x)}};
    }
    if (key == "groupAngle") {
        Engine::Node* group = assets.diceData.CurrentDiceGroup().get();
        if (group == nullptr) return nullptr;
        return Rounded(group->rotation().z);
    }
    if (key == "arrow") {
        Engine::Node* arrow = nodes.arrow.get();
        if (arrow == nullptr) return nullptr;
        return json{{"shown", arrow->isActiveInHierarchy()}, {"angle", Rounded(arrow->rotation().z)}};
    }
    if (key == "buttons") {
        // Each in-world button's scale: its "Down" and "Up" animations press and release it.
        json out = json::object();
        const std::pair<const char*, Engine::NodeRef> buttons[] = {
            {"PAUSE", nodes.pauseButton}, {"BACK", nodes.backButton}, {"CHANGE", nodes.changeButton}};
        for (const auto& [name, ref] : buttons)
            if (Engine::Node* button = ref.get()) out[name] = Rounded(button->localScale().x);
        return out;
    }
    if (key == "panels") {
        // What the exchange, game-over and pause panels show.
        const Engine::Scene& scene = _frontend.app().scene();
        auto shown = [&scene](const char* name) {
            const Engine::Node* node = scene.find(name);
            return node != nullptr && node->isActiveInHierarchy();
        };
        auto text = [&scene](const char* name) -> json {
            const Engine::Node* node = scene.find(name);
            const auto* label = node != nullptr ? node->getComponent<Engine::TextLabel>() : nullptr;
            return label != nullptr ? json(label->text()) : json(nullptr);
        };
        json out = json::object();
        out["change"] = shown(Scenes::ChangePanelNodeName);
        out["changeOverlay"] = shown(Scenes::ChangeOverlayNodeName);
        out["marker"] = shown(Scenes::ChangeSelectMarkerNodeName);
        if (const Engine::Node* marker = scene.find(Scenes::ChangeSelectMarkerNodeName))
            out["markerAt"] = json::array({Rounded(marker->localPosition().x), Rounded(marker->localPosition().y)});
        out["countBadge"] = shown(Scenes::ChangeCountAreaNodeName);
        out["countText"] = text(Scenes::ChangeCountTextNodeName);
        out["adsBadge"] = shown(Scenes::ChangeAdsIconNodeName);
        if (const Engine::Node* icon = nodes.changeButton.get())
            if (const auto* sprite = icon->getComponent<Engine::Sprite>()) out["changeTint"] = Rounded(sprite->tint().a);
        out["gameOverBackdrop"] = shown(Scenes::GameOverBackdropNodeName);
        out["gameOver"] = shown(Scenes::GameOverPanelNodeName);
        out["score"] = text(Scenes::GameOverScoreTextNodeName);
        out["bestScore"] = text(Scenes::GameOverBestScoreTextNodeName);
        out["pause"] = shown(Scenes::PausePanelNodeName);
        return out;
    }
    if (key == "hint" || key == "openCells") {
        json out = json::array();
        const Engine::Color active = assets.cellSettings.ActiveHintColor();
        for (size_t r = 0; r < cells.size(); ++r) {
            for (size_t c = 0; c < cells[r].size(); ++c) {
                Engine::Node* cell = cells[r][c].get();
                if (cell == nullptr) continue;
                bool hit = false;
                if (key == "hint") {
                    auto* sprite = cell->getComponent<Engine::Sprite>();
                    hit = sprite != nullptr && Engine::approximately(sprite->tint(), active, 1e-4f);
                } else {
                    auto* collider = cell->getComponent<Engine::Collider2D>();
                    hit = collider != nullptr && collider->isActiveAndEnabled();
                }
                if (hit) out.push_back(json::array({static_cast<int>(r), static_cast<int>(c)}));
            }
        }
        return out;
    }
    if (key == "spawnedDice") {
        if (!app.pools().hasPool("DicePool")) return 0;
        return app.pools().pool("DicePool").spawnedCount();
    }
    if (key == "strayDice") {
        // Dice taken from the pool that are neither on the board, in a group, nor flying anywhere.
        int stray = 0;
        if (!app.pools().hasPool("DicePool")) return stray;
        const Dice::IntGridPtr& grid = assets.diceMatrixInt.Matrix();
        Engine::Node* current = assets.diceData.CurrentDiceGroup().get();
        Engine::Node* next = assets.diceData.NextDiceGroup().get();
        for (const Engine::NodeRef& ref : app.pools().pool("DicePool").spawned()) {
            Engine::Node* die = ref.get();
            if (die == nullptr) continue;
            bool onBoard = false;
            for (int r = 0; grid && r < grid->rows() && !onBoard; ++r)
                for (int c = 0; c < grid->cols() && !onBoard; ++c)
                    onBoard = grid->at(r, c) != 0 && assets.diceMatrixTr.GetDice(Dice::Index(r, c)) == ref;
            const bool inGroup = die->parent() != nullptr && (die->parent() == current || die->parent() == next);
            if (!onBoard && !inGroup && app.tweens().countOf(*die) == 0) ++stray;
        }
        return stray;
    }
    if (key == "scoreText" || key == "bestScoreText") {
        // What the top panel shows (it counts up to the score and best score).
        const Engine::Node* node = app.find(key == "scoreText" ? Scenes::ScoreTextNodeName : Scenes::BestScoreTextNodeName);
        const auto* label = node ? node->getComponent<Engine::TextLabel>() : nullptr;
        if (label == nullptr) return nullptr;
        return label->text();
    }
    if (key == "arc") {
        const Engine::Node* middle = nodes.progressBarMiddle.get();
        const auto* sprite = middle ? middle->getComponent<Engine::Sprite>() : nullptr;
        if (sprite == nullptr) return nullptr;
        return sprite->getInt("_Arc2");
    }
    if (key == "scoreTexts") {
        // The floating texts alive, oldest first: points, combo (null when hidden) and height.
        json out = json::array();
        if (!app.pools().hasPool("ScoreTextPool")) return out;
        for (const Engine::NodeRef& ref : app.pools().pool("ScoreTextPool").spawned()) {
            const Engine::Node* text = ref.get();
            if (text == nullptr || text->childCount() < 2) continue;
            const auto* combo = text->child(0)->getComponent<Engine::TextLabel>();
            const auto* points = text->child(1)->getComponent<Engine::TextLabel>();
            json comboText = nullptr;
            if (combo != nullptr && text->child(0)->activeSelf()) comboText = combo->text();
            out.push_back(json::array({points ? json(points->text()) : json(nullptr), comboText, Rounded(text->position().y)}));
        }
        return out;
    }
    if (key == "floating") {
        // The floating texts alive, oldest first, each with its height above the first text's place.
        json out = json::array();
        if (!app.pools().hasPool(Score::ScoreTextsController::POOLNAME)) return out;
        const float base = assets.scoreTextTemplate.position.y;
        for (const Engine::NodeRef& ref : app.pools().pool(Score::ScoreTextsController::POOLNAME).spawned()) {
            const Engine::Node* text = ref.get();
            if (text == nullptr || text->childCount() < 2) continue;
            const Engine::Node* combo = text->child(0);
            const auto* comboLabel = combo->getComponent<Engine::TextLabel>();
            const auto* points = text->child(1)->getComponent<Engine::TextLabel>();
            out.push_back(json{{"points", points != nullptr ? json(points->text()) : json(nullptr)},
                               {"combo", comboLabel != nullptr && combo->activeSelf() ? json(comboLabel->text()) : json(nullptr)},
                               {"rise", Rounded(text->position().y - base)}});
        }
        return out;
    }
    if (key == "panel") {
        const Engine::Node* panel = app.scene().find(Scenes::ChangePanelNodeName);
        return panel != nullptr && panel->isActiveInHierarchy();
    }
    if (key == "changeButton") {
        // Whether a release over the exchange button would act now.
        const Engine::Node* owner = nodes.gameMode.get();
        const auto* bonus = owner != nullptr ? owner->getComponent<UI::BonusCanvasController>() : nullptr;
        return bonus != nullptr && bonus->isActiveAndEnabled() && bonus->IsChangeButtonUsableNow();
    }
    if (key == "confetti") {
        const Engine::Node* confetti = app.find(Scenes::ConfettiNodeName);
        if (confetti == nullptr) return nullptr;
        return confetti->activeSelf();
    }
    return nullptr;
}

json GameProbe::dump() {
    json out = json::object();
    for (std::string_view key : Keys()) out[std::string(key)] = value(key, true);
    return out;
}

}  // namespace Sim
