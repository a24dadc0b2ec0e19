// The shared assets of the game: one instance per role, made from the design data, living for the run.
#pragma once

#include <array>

#include "BaseSO/BoolValue.h"
#include "BaseSO/FloatValue.h"
#include "BaseSO/IntValue.h"
#include "Dice/DiceData.h"
#include "Dice/DiceItems.h"
#include "Dice/DiceMatrixInt.h"
#include "Dice/DiceMatrixTr.h"
#include "Dice/DiceSpawnSettings.h"
#include "Dice/RotateData.h"
#include "Engine/NodeTemplate.h"
#include "Scenes/GameDesign.h"
#include "Score/ScoreData.h"
#include "UI/AppInfo.h"
#include "Vocabulary/CellMatrixTr.h"
#include "Vocabulary/CellSettings.h"
#include "Vocabulary/DieValues.h"
#include "Vocabulary/GameState.h"
#include "Vocabulary/Tags.h"

namespace Scenes {

/// Every shared asset the game scene's components refer to, shared as the game expects: one game
/// state, one demo-mode flag, one tutorial step, one progress amount, one exchange count and one
/// advert count for all their readers and writers. Components hold raw pointers into this object,
/// so it must outlive every application that uses it (and is not copied or moved).
struct GameAssets {
    /// Assets for `design`; the die templates are made here too.
    explicit GameAssets(const GameDesign& design);
    GameAssets(const GameAssets&) = delete;
    GameAssets& operator=(const GameAssets&) = delete;

    UI::Tags tags;
    Game::GameState gameState;
    BaseSO::BoolValue demoMode;
    BaseSO::IntValue maskIndex;
    BaseSO::IntValue scroolBarAmount{360};
    BaseSO::IntValue changeCount;
    BaseSO::IntValue adsCount;
    BaseSO::IntValue maxRange{2};
    BaseSO::IntValue confettiSpawnCount;
    BaseSO::FloatValue diceMoveTime;
    BaseSO::FloatValue moveSpeed;
    BaseSO::FloatValue rotateTime;
    Score::ScoreData scoreData;

    Cell::CellSettings cellSettings;
    Cell::CellMatrixTr cellMatrixTr;
    Dice::DiceMatrixInt diceMatrixInt{&cellSettings};
    Dice::DiceMatrixTr diceMatrixTr{&cellSettings, &diceMoveTime};
    Dice::DiceData diceData{&tags};
    Dice::RotateData rotateData;
    Dice::DiceSpawnSettings diceSpawnSettings;

    /// The die templates, one per value (entry t is value t + 1); the exploding value's carries "Scale".
    std::array<Engine::NodeTemplate, Dice::TemplateCount> dieTemplates;
    Dice::DiceItems diceItems;
    /// The floating score text of the pool "ScoreTextPool" (made by the score nodes' builder).
    Engine::NodeTemplate scoreTextTemplate;
    /// The store ids and outward texts (share, review, reminder bodies).
    UI::AppInfo appInfo;
    /// One lightning line of the pool "LightLinePool" (made by the effect nodes' builder).
    Engine::NodeTemplate lightningBoltTemplate;
};

}  // namespace Scenes
