// Shared set-up of the panel tests: an engine, a save store, recorded sound, scripted adverts, the shared values.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseSO/BoolValue.h"
#include "BaseSO/IntValue.h"
#include "Dice/DiceData.h"
#include "Engine/Application.h"
#include "Engine/Node.h"
#include "Platform/MemoryKeyValueStore.h"
#include "Platform/RecordingAudioManager.h"
#include "Platform/ScriptedAdvertService.h"
#include "Save/PlayerOptions.h"
#include "Save/SaveSystem.h"
#include "Score/ScoreData.h"
#include "Sound/SoundController.h"
#include "Vocabulary/GameState.h"
#include "Vocabulary/Tags.h"

namespace PanelTest {

class PanelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Save::SaveSystem::SetStore(&store);
        Save::PlayerOptions::Load();  // every test starts from its fresh store's settings
        Sound::SoundController::SetAudioManager(&audio);
        group = app.createNode("CurrentGroup").ref();
        diceData.SetCurrentDiceGroup(group);
        diceData.SetDiceStat(Dice::DiceState::IDLE);
    }
    void TearDown() override {
        Sound::SoundController::SetAudioManager(nullptr);
        Save::SaveSystem::SetStore(nullptr);
    }

    /// Steps `n` frames of `seconds` each.
    void frames(int n = 1, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) app.step(seconds);
    }

    /// The sound groups played since the last call.
    std::vector<std::string> sounds() { return audio.takePlayedGroups(); }

    /// Whether `audio` recorded a stop of `group`.
    bool stopped(const std::string& group) const {
        for (const Platform::AudioCall& call : audio.calls())
            if (call.kind == Platform::AudioCall::Kind::STOP_GROUP && call.name == group) return true;
        return false;
    }

    Engine::Application app;
    Platform::MemoryKeyValueStore store;
    Platform::RecordingAudioManager audio;
    Platform::ScriptedAdvertService ads;
    UI::Tags tags;
    Game::GameState gameState;
    BaseSO::BoolValue demoMode;
    BaseSO::IntValue changeCount;
    BaseSO::IntValue adsCount;
    Score::ScoreData scoreData;
    Dice::DiceData diceData{&tags};
    Engine::NodeRef group;
};

}  // namespace PanelTest
