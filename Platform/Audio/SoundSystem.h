// The game's sound for a frontend: a stand-in until the device opens, then a pooled audio manager with
// the sounds made in slices between frames.
#pragma once

#include "Platform/Audio/PooledAudioManager.h"
#include "Platform/AudioManager.h"
#include "Platform/LateAudio.h"
#include "Platform/Synth/SoundBankBuilder.h"

#include <memory>

namespace Platform::Audio {

/// What a frontend holds for sound. Hand `audio()` to the game at start-up; call `start` when the
/// device may open (the desktop after its first frame, the browser inside the handler of the first
/// touch, which is when a page may start sound); call `frame` once per frame. Nothing is made before
/// `start`, nor after it when no device opened.
class SoundSystem {
public:
    SoundSystem() = default;
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    /// The audio manager the game plays through, from the first frame on.
    AudioManager& audio() { return _late; }

    /// Plays through `manager` (whose device is open, or which runs silent) from now on and starts
    /// making the sounds the game wants; once started, a further call does nothing.
    void start(std::unique_ptr<PooledAudioManager> manager);
    bool isOpen() const { return _manager != nullptr; }
    /// True when the device opened and sounds are heard.
    bool hasDevice() const { return _manager != nullptr && _manager->hasDevice(); }

    /// Makes sounds for up to `budgetSeconds` of this frame, then keeps the music stream filled.
    void frame(float deltaSeconds, double budgetSeconds = Synth::SoundBankBuilder::kFrameBudget);

    /// True while sounds wait to be made: a frontend that slows down when the picture rests keeps its
    /// full rate until then.
    bool isMaking() const { return _builder != nullptr && !_builder->isIdle(); }

    /// Seconds from now until `frame` has work: 0 while sounds wait to be made, else until the music
    /// wants feeding (Engine::kNeverDue while no music plays).
    double secondsUntilDue() const;

private:
    LateAudio _late;
    std::unique_ptr<PooledAudioManager> _manager;
    std::unique_ptr<Synth::SoundBankBuilder> _builder;
};

}  // namespace Platform::Audio
