// Test scene for the score components: an application stepped in 0.01 s frames, a store and an audio log.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Game/BaseManager.h"
#include "Platform/MemoryKeyValueStore.h"
#include "Platform/RecordingAudioManager.h"
#include "Save/PlayerOptions.h"
#include "Save/SaveSystem.h"
#include "Sound/SoundController.h"
#include "Vocabulary/Data.h"

namespace ScoreTest {

/// Frame length: every wait of the score components (0.01 s and up) is a whole number of frames.
constexpr float Frame = 0.01f;

class ScoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Save::SaveSystem::SetStore(&store);
        Save::PlayerOptions::Load();  // every test starts from its fresh store's settings
        Sound::SoundController::SetAudioManager(&audio);
    }
    void TearDown() override {
        Sound::SoundController::SetAudioManager(nullptr);
        Save::SaveSystem::SetStore(nullptr);
    }

    void Step() { app.step(Frame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    void RunFor(float seconds) { Frames(static_cast<int>(seconds / Frame + 0.5f)); }

    /// Announces a game record as the managers do, with the given score and bar.
    static void Load(int score, int scroolBarAmount = 360) {
        Save::Data data = Game::BaseManager::NewGameRecord();
        data.score = score;
        data.scroolBarAmount = scroolBarAmount;
        Game::BaseManager::DataLoaded.raise(data);
    }

    /// The sound groups played since the last call.
    std::vector<std::string> Sounds() { return audio.takePlayedGroups(); }

    Platform::MemoryKeyValueStore store;
    Platform::RecordingAudioManager audio;
    Engine::Application app{7};
};

}  // namespace ScoreTest
