// The game's sound for a frontend: a stand-in until the device opens, then the sounds made in slices.
#include "Platform/Audio/SoundSystem.h"

#include "Engine/Time.h"

namespace Platform::Audio {

SoundSystem::~SoundSystem() {
    _late.attach(nullptr);
    _builder.reset();
    _manager.reset();
}

void SoundSystem::start(std::unique_ptr<PooledAudioManager> manager) {
    if (_manager || !manager) return;
    _manager = std::move(manager);
    _builder = std::make_unique<Synth::SoundBankBuilder>(*_manager);
    for (const Synth::SoundItem& item : _builder->items())
        if (item.kind == Synth::SoundKind::TRACK) _manager->setTrackCount(item.name, item.index + 1);
    _late.attach(_manager.get());
}

double SoundSystem::secondsUntilDue() const {
    if (!_manager) return Engine::kNeverDue;
    return isMaking() ? 0.0 : _manager->secondsUntilDue();
}

void SoundSystem::frame(float deltaSeconds, double budgetSeconds) {
    if (!_manager) return;
    _builder->step(budgetSeconds);
    _manager->update(deltaSeconds);
}

}  // namespace Platform::Audio
