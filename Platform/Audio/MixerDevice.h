// The sound card our mixer plays through, as the audio manager sees it.
#pragma once

namespace Platform::Audio {

class Mixer;

/// A sound card that asks for its samples from a thread of its own (SDL's audio device on the
/// desktop). Closing it (its destructor) stops its calls for good.
class MixerDevice {
public:
    virtual ~MixerDevice() = default;

    /// Samples per second the card plays.
    virtual int sampleRate() const = 0;
    /// From now on fills every buffer the card wants with `mixer.mix`, under the lock.
    virtual void start(Mixer& mixer) = 0;
    /// Holds the card's thread off the mixer until `unlock`, so that the main thread may change it.
    /// Held briefly: the card waits meanwhile.
    virtual void lock() = 0;
    virtual void unlock() = 0;
};

}  // namespace Platform::Audio
