// Makes the sound bank in slices within a time budget, the sounds wanted most urgently first.
#include "Platform/Synth/SoundBankBuilder.h"

#include "Platform/Synth/MusicSynth.h"

#include <chrono>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Platform::Synth {

namespace {

// A made sound's scratch is freed, but the C library keeps freed memory for later: give it back to
// the system, so that it is not held for the rest of the game.
void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

SoundBankBuilder::SoundBankBuilder(SoundSink& sink, std::vector<SoundItem> items)
    : _sink(sink), _items(std::move(items)) {
#if defined(__GLIBC__)
    // Large blocks (a long sound's samples) come straight from the system and go straight back: a fixed
    // threshold stops the C library from raising it after the first such block is freed, which would
    // keep the next ones in its heap.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

const SoundItem* SoundBankBuilder::nextWanted() const {
    for (const SoundItem& item : _items)
        if (_sink.isUrgent(item) && _sink.wants(item)) return &item;
    for (const SoundItem& item : _items)
        if (_sink.wants(item)) return &item;
    return nullptr;
}

bool SoundBankBuilder::isIdle() const { return _job == nullptr && _track == nullptr && nextWanted() == nullptr; }

bool SoundBankBuilder::step(double budgetSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<double>(budgetSeconds);
    do {
        if (_job == nullptr && _track == nullptr) {
            _making = nextWanted();
            if (_making == nullptr) return true;
            if (_making->kind == SoundKind::TRACK) _track = startTrack(_making->seed, _making->sampleRate);
            else _job = startItem(*_making);
        }
        // Wanted when it began, but the music may have moved on meanwhile.
        if (_track != nullptr) {
            if (!_track->prepare()) continue;
            std::unique_ptr<MusicLoop> track = std::move(_track);
            if (_sink.wants(*_making)) _sink.addTrack(*_making, std::move(track));
            track.reset();
            returnFreedMemory();
        } else if (_job->step()) {
            PcmBuffer pcm = _job->take();
            _job.reset();
            if (_sink.wants(*_making)) _sink.add(*_making, std::move(pcm));
            pcm = {};
            returnFreedMemory();
        }
    } while (Clock::now() < end);
    return isIdle();
}

}  // namespace Platform::Synth
