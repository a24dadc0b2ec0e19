// The list of everything the game's audio makes, so that a frontend can make it a piece at a time,
// in slices between frames, the most urgent first, instead of all before the first frame.
#pragma once

#include "Platform/Synth/PcmBuffer.h"
#include "Platform/Synth/Synthesis.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Platform::Synth {

/// The playlist the background music tracks belong to.
inline constexpr std::string_view kMainPlayList = "MainPlayList";

/// A background music track of the playlist: its title and the seed it grows from.
struct TrackRecipe {
    std::string_view title;
    std::uint64_t seed;
};

/// The tracks of "MainPlayList", in playing order.
std::span<const TrackRecipe> mainPlayListTracks();

enum class SoundKind { EFFECT, TRACK };

/// One piece of the bank: a variation of a sound group, or a track of a playlist.
struct SoundItem {
    SoundKind kind = SoundKind::EFFECT;
    std::string_view name;   // sound group, or playlist
    int index = 0;           // variation of the group, or position of the track in the playlist
    std::uint64_t seed = 0;  // tracks only
    int sampleRate = kDefaultSampleRate;
};

/// Everything there is to make: every variation of every effect group first, those a player hears
/// first (buttons, lifting and setting down dice) before the rare ones, then the tracks of
/// "MainPlayList" in playing order.
std::vector<SoundItem> soundBankItems();

/// Starts making one item at its own rate, a piece at a time (of a track, one turn of its loop).
std::unique_ptr<Synthesis> startItem(const SoundItem& item);

/// Makes one item at once.
PcmBuffer synthesizeItem(const SoundItem& item);

}  // namespace Platform::Synth
