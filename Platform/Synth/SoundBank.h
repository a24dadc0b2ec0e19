// The list of everything the game's audio renders at start-up, so that a frontend can render it
// one piece at a time (one per frame, or on a worker thread) instead of all before the first frame.
#pragma once

#include "Platform/Synth/PcmBuffer.h"

#include <cstdint>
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
};

/// Everything to render: every variation of every effect group first (short, and wanted at once),
/// then the tracks of "MainPlayList" in playing order.
std::vector<SoundItem> soundBankItems();

/// Renders one item at `sampleRate`. Pure, so it may run on any thread.
PcmBuffer synthesizeItem(const SoundItem& item, int sampleRate = kDefaultSampleRate);

}  // namespace Platform::Synth
