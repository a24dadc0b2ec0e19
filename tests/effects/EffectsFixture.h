// Shared set-up of the effects tests: an engine, a memory save store, a recording audio manager and
// switch nodes built as the menu builds them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Engine/Application.h"
#include "Engine/CanvasGroup.h"
#include "Engine/Node.h"
#include "Engine/Scene.h"
#include "Engine/Sprite.h"
#include "Platform/MemoryKeyValueStore.h"
#include "Platform/RecordingAudioManager.h"
#include "Save/PlayerOptions.h"
#include "Save/SaveSystem.h"
#include "Sound/SoundController.h"
#include "UI/ToggleController.h"

namespace EffectsTest {

inline constexpr float kFrame = 1.0f / 60.0f;

// Points the static save, sound and toggle state at this fixture's own members for the length of
// one test. A derived fixture with its own SetUp must call this one first, or its switches run
// without the store and audio set here.
class EffectsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The store goes in before Load, because the options are read from whichever store is set
        // at that moment.
        Save::SaveSystem::SetStore(&store);
        Save::PlayerOptions::Load();  // every test starts from its fresh store's settings
        Sound::SoundController::SetAudioManager(&audio);
        UI::ToggleController::t = 0.0f;
    }
    // The static pointers are cleared while store and audio still exist. Members are destroyed in
    // reverse order, so app goes last, after both, and nothing it tears down can reach them
    // through these statics.
    void TearDown() override {
        Sound::SoundController::SetAudioManager(nullptr);
        Save::SaveSystem::SetStore(nullptr);
        UI::ToggleController::t = 0.0f;
    }

    /// A switch 1.6 wide with a 0.6 handle and a 0.1 margin: the handle travels between -0.4 and 0.4.
    UI::ToggleController& makeSwitch(const std::string& name, bool isOn, float speed = 2.0f) {
        Engine::Node& back = create(name);
        back.addComponent<Engine::Sprite>(Engine::ShapeKind::RoundedRect, Engine::Vector2{1.6f, 0.8f},
                                          Engine::Color::white());
        Engine::Node& handle = create("Handle", back.ref());
        // Kept as a reference because the design below takes the sprite itself, while the other
        // parts are handed over as node references.
        auto& handleSprite = handle.addComponent<Engine::Sprite>(Engine::ShapeKind::Circle, Engine::Vector2{0.6f, 0.6f},
                                                                 Engine::Color::white());
        Engine::Node& on = create("OnIcon", back.ref());
        on.addComponent<Engine::CanvasGroup>(1.0f);
        Engine::Node& off = create("OffIcon", back.ref());
        off.addComponent<Engine::CanvasGroup>(1.0f);
        UI::ToggleController::Design d;
        d.isOn = isOn;
        d.onColorHandle = kOn;
        d.offColorHandle = kOff;
        d.handleImage = &handleSprite;
        d.toggle = back.ref();
        d.handle = handle.ref();
        // The travel follows from the sizes: half the back (0.8) less half the handle (0.3) less
        // this margin (0.1) leaves 0.4 to each side of the centre.
        d.handleOffset = 0.1f;
        d.onIcon = on.ref();
        d.offIcon = off.ref();
        d.speed = speed;
        // Added last, since the design must already hold the finished children. The controller
        // sits on the back node, which is why the helpers below can look for the parts from
        // toggle.node().
        return back.addComponent<UI::ToggleController>(d);
    }

    /// A node in the scene being built (`building`), else in the active scene.
    Engine::Node& create(const std::string& name, Engine::NodeRef parent = {}) {
        return building != nullptr ? building->createNode(name, parent) : app.createNode(name, parent);
    }

    static Engine::Node& handleOf(UI::ToggleController& toggle) { return *toggle.node().find("Handle"); }
    static Engine::Node& iconOf(UI::ToggleController& toggle, const char* name) { return *toggle.node().find(name); }
    // Works for "OnIcon" and "OffIcon", which makeSwitch gives a CanvasGroup; "Handle" has only a
    // Sprite, so its lookup must not go through here.
    static float alphaOf(UI::ToggleController& toggle, const char* name) {
        return iconOf(toggle, name).getComponent<Engine::CanvasGroup>()->alpha();
    }

    void frame() { app.step(kFrame); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    static constexpr Engine::Color kOn{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr Engine::Color kOff{0.5f, 0.5f, 0.5f, 1.0f};

    Engine::Application app;
    // Not owned. While it is set, create() puts nodes into that scene; null sends them to the
    // active one.
    Engine::Scene* building = nullptr;
    Platform::MemoryKeyValueStore store;
    Platform::RecordingAudioManager audio;
};

}  // namespace EffectsTest
