// Renders the game's sound effects, one named sound group at a time.
#pragma once

#include "Platform/Synth/PcmBuffer.h"
#include "Platform/Synth/Synthesis.h"

#include <memory>
#include <span>
#include <string_view>

namespace Platform::Synth {

/// A sound group the synthesiser can render, and how many variations of it there are: an audio
/// manager plays them in turn, so that quick repeats (dice flying to the bar, a chain of merges)
/// step up a scale instead of hammering one note.
struct EffectGroup {
    std::string_view name;
    int variations;
    int sampleRate;  // the group's own rate: as low as its brightest part allows
};

/// Every effect group, in the order of the game's sound table.
std::span<const EffectGroup> effectGroups();

/// Starts making variation `variation` (taken modulo the group's count) of the group `name` at
/// `sampleRate` (0: the group's own rate), a voice per piece; long passes go `pieceSamples` at a time.
/// An unknown name makes an empty sound. Pure: equal arguments, equal samples.
std::unique_ptr<Synthesis> startEffect(std::string_view name, int variation = 0, int sampleRate = 0,
                                       std::size_t pieceSamples = kPieceSamples);

/// Makes the whole of `startEffect`'s sound at once.
PcmBuffer synthesizeEffect(std::string_view name, int variation = 0, int sampleRate = 0);

}  // namespace Platform::Synth
