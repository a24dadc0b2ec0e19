// The desktop's sound: our mixer played on SDL2's audio device.
#pragma once

#include "Platform/Audio/MixerAudioManager.h"

#include <memory>

namespace Frontends::Sdl {

/// Samples per second the desktop's sound plays at, and per buffer the device asks for: 512 at
/// 44.1 kHz is 11.6 ms, so an effect answers a touch at once.
inline constexpr int kAudioSampleRate = 44100;
inline constexpr int kAudioBufferSamples = 512;

/// Starts SDL's audio and opens its default device (the one `SDL_AUDIODRIVER` picks) for our mixer.
/// Without one (no driver, no card) the manager runs silent and the log says so in one line.
std::unique_ptr<Platform::Audio::MixerAudioManager> openSdlAudio();

}  // namespace Frontends::Sdl
