// Renders the game's sound effects, one named sound group at a time.
#pragma once

#include "Platform/Synth/PcmBuffer.h"

#include <span>
#include <string_view>

namespace Platform::Synth {

/// A sound group the synthesiser can render, and how many variations of it there are: an audio
/// manager plays them in turn, so that quick repeats (dice flying to the bar, a chain of merges)
/// step up a scale instead of hammering one note.
struct EffectGroup {
    std::string_view name;
    int variations;
};

/// Every effect group, in the order of the game's sound table.
std::span<const EffectGroup> effectGroups();

/// Renders variation `variation` (taken modulo the group's count) of the group `name` at
/// `sampleRate`; an unknown name gives an empty buffer. Pure: equal arguments, equal samples.
PcmBuffer synthesizeEffect(std::string_view name, int variation = 0, int sampleRate = kDefaultSampleRate);

}  // namespace Platform::Synth
