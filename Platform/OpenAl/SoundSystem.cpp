// The game's sound for a frontend: a stand-in until the device opens, then OpenAL with the sounds
// made in slices between frames.
#include "Platform/OpenAl/SoundSystem.h"

namespace Platform::OpenAl {

SoundSystem::~SoundSystem() {
    _late.attach(nullptr);
    _builder.reset();
    _manager.reset();
}

void SoundSystem::open(const char* deviceName) {
    if (_manager) return;
    _manager = std::make_unique<OpenAlAudioManager>(deviceName);
    _builder = std::make_unique<Synth::SoundBankBuilder>(*_manager);
    for (const Synth::SoundItem& item : _builder->items())
        if (item.kind == Synth::SoundKind::TRACK) _manager->setTrackCount(item.name, item.index + 1);
    _late.attach(_manager.get());
}

void SoundSystem::frame(float deltaSeconds, double budgetSeconds) {
    if (!_manager) return;
    _builder->step(budgetSeconds);
    _manager->update(deltaSeconds);
}

}  // namespace Platform::OpenAl
