// Shared set-up of the sound tests: an engine, a memory save store and a recording audio manager.
#pragma once

#include <gtest/gtest.h>

#include "Engine/Application.h"
#include "Platform/MemoryKeyValueStore.h"
#include "Platform/RecordingAudioManager.h"
#include "Save/PlayerOptions.h"
#include "Save/SaveSystem.h"
#include "Sound/SoundController.h"

namespace SoundTest {

class SoundFixture : public ::testing::Test {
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

    /// A controller on a new root node of the scene (awoken at once), started by one frame.
    Sound::SoundController& startedController() {
        Sound::SoundController& controller = app.createNode("Sound").addComponent<Sound::SoundController>();
        app.step(1.0f / 60.0f);
        return controller;
    }

    /// Steps one frame of 1/60 s.
    void frame() { app.step(1.0f / 60.0f); }

    Engine::Application app;
    Platform::MemoryKeyValueStore store;
    Platform::RecordingAudioManager audio;
};

}  // namespace SoundTest
