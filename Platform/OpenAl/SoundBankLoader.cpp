// Renders the whole sound bank on a worker thread and hands the sounds over on the main thread.
#include "Platform/OpenAl/SoundBankLoader.h"

namespace Platform::OpenAl {

SoundBankLoader::SoundBankLoader(int sampleRate)
    : _items(Synth::soundBankItems()), _thread([this, sampleRate] { run(sampleRate); }) {}

SoundBankLoader::~SoundBankLoader() {
    _cancel = true;
    if (_thread.joinable()) _thread.join();
}

void SoundBankLoader::run(int sampleRate) {
    for (std::size_t i = 0; i < _items.size() && !_cancel; ++i) {
        Synth::PcmBuffer pcm = Synth::synthesizeItem(_items[i], sampleRate);
        std::lock_guard lock(_mutex);
        _ready.emplace_back(i, std::move(pcm));
    }
}

bool SoundBankLoader::deliver(OpenAlAudioManager& audio) {
    if (isDone()) return true;
    {
        std::lock_guard lock(_mutex);
        _handing.swap(_ready);
    }
    for (auto& [index, pcm] : _handing) {
        audio.addItem(_items[index], std::move(pcm));
        ++_delivered;
    }
    _handing.clear();
    return isDone();
}

}  // namespace Platform::OpenAl
