// The game's sound for a frontend that plays through OpenAL (the browser's).
#pragma once

#include "Platform/Audio/SoundSystem.h"
#include "Platform/OpenAl/OpenAlAudioManager.h"

#include <memory>

namespace Platform::OpenAl {

/// The shared sound system with its device opened through OpenAL.
class SoundSystem : public Audio::SoundSystem {
public:
    /// Opens the device named `deviceName` (the system's default for nullptr) and starts making the
    /// sounds the game wants; a second call does nothing.
    void open(const char* deviceName = nullptr) {
        if (!isOpen()) start(std::make_unique<OpenAlAudioManager>(deviceName));
    }
};

}  // namespace Platform::OpenAl
