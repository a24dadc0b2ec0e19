// Makes the sound bank in slices within a time budget, the sounds wanted most urgently first.
#pragma once

#include "Platform/Synth/MusicLoop.h"
#include "Platform/Synth/PcmBuffer.h"
#include "Platform/Synth/SoundBank.h"
#include "Platform/Synth/Synthesis.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Platform::Synth {

/// Where the made sounds go, and which of them are wanted now (an audio manager).
class SoundSink {
public:
    virtual ~SoundSink() = default;
    /// True while `item` is wanted and not yet there. Nothing is made that no one wants: no sound
    /// without a device, no track that is not about to play.
    virtual bool wants(const SoundItem& item) const = 0;
    /// True when `item` was asked for before it was made (its play was skipped): it is made first.
    virtual bool isUrgent(const SoundItem& item) const = 0;
    /// Takes a finished effect.
    virtual void add(const SoundItem& item, PcmBuffer pcm) = 0;
    /// Takes a track, ready to be read: it is made as it is read.
    virtual void addTrack(const SoundItem& item, std::unique_ptr<MusicLoop> track) = 0;
};

/// Makes the items the sink wants (effects whole, tracks ready to be read), one piece at a time, within a budget of
/// time per call. It runs on the main thread, between frames, on every platform: the browser has no threads, and one
/// way of making sounds for all is simpler than two.
///
/// Order: items asked for before they were made (in bank order), then the rest in bank order. A sound
/// asked for before it is made is skipped (a late effect would sound after what it belongs to) and is
/// made next. A sound's making stops between any two pieces and goes on at the next call, so no call
/// runs past its budget by more than one piece.
class SoundBankBuilder {
public:
    /// A slice that leaves a 60 Hz frame room for the game's own work, even at -Os in a browser.
    static constexpr double kFrameBudget = 0.004;

    explicit SoundBankBuilder(SoundSink& sink, std::vector<SoundItem> items = soundBankItems());

    /// Makes sounds for up to `budgetSeconds` (at least one piece), then returns. True when nothing is
    /// being made and the sink wants nothing more for now.
    bool step(double budgetSeconds);

    /// True when nothing is being made and the sink wants nothing more for now.
    bool isIdle() const;

    /// The items of the bank, in making order.
    const std::vector<SoundItem>& items() const { return _items; }

private:
    const SoundItem* nextWanted() const;

    SoundSink& _sink;
    const std::vector<SoundItem> _items;
    const SoundItem* _making = nullptr;
    std::unique_ptr<Synthesis> _job;    // an effect
    std::unique_ptr<MusicLoop> _track;  // or a track getting ready
};

}  // namespace Platform::Synth
