// Renders the whole sound bank on a worker thread and hands the sounds to the audio manager on the
// main thread, so that start-up never waits for the synthesiser.
#pragma once

#include "Platform/OpenAl/OpenAlAudioManager.h"
#include "Platform/Synth/PcmBuffer.h"
#include "Platform/Synth/SoundBank.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace Platform::OpenAl {

/// Renders every item of `Synth::soundBankItems()` in order (effects first, then the tracks), one
/// after another on its own thread.
class SoundBankLoader {
public:
    /// Starts rendering at once.
    explicit SoundBankLoader(int sampleRate = Synth::kDefaultSampleRate);
    /// Stops after the item being rendered and waits for the thread.
    ~SoundBankLoader();
    SoundBankLoader(const SoundBankLoader&) = delete;
    SoundBankLoader& operator=(const SoundBankLoader&) = delete;

    /// Hands the items finished since the last call to `audio`; call it from the main thread, once
    /// per frame. Returns true once every item has been handed over.
    bool deliver(OpenAlAudioManager& audio);

    /// True once every item has been handed over.
    bool isDone() const { return _delivered == _items.size(); }

private:
    void run(int sampleRate);

    const std::vector<Synth::SoundItem> _items;
    std::mutex _mutex;
    std::vector<std::pair<std::size_t, Synth::PcmBuffer>> _ready;    // guarded by _mutex
    std::vector<std::pair<std::size_t, Synth::PcmBuffer>> _handing;  // main thread only
    std::size_t _delivered = 0;
    std::atomic<bool> _cancel{false};
    std::thread _thread;
};

}  // namespace Platform::OpenAl
