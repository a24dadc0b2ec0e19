// The list of everything the game's audio renders at start-up.
#include "Platform/Synth/SoundBank.h"

#include "Platform/Synth/EffectSynth.h"
#include "Platform/Synth/MusicSynth.h"

#include <array>

namespace Platform::Synth {

std::span<const TrackRecipe> mainPlayListTracks() {
    static constexpr std::array<TrackRecipe, 3> tracks{{
        {"Driftwood", 0x5eed0001},
        {"Lantern Bay", 0x5eed0002},
        {"Soft Tiles", 0x5eed0003},
    }};
    return tracks;
}

std::vector<SoundItem> soundBankItems() {
    std::vector<SoundItem> items;
    for (const EffectGroup& g : effectGroups())
        for (int v = 0; v < g.variations; ++v) items.push_back({SoundKind::EFFECT, g.name, v, 0});
    int position = 0;
    for (const TrackRecipe& t : mainPlayListTracks())
        items.push_back({SoundKind::TRACK, kMainPlayList, position++, t.seed});
    return items;
}

PcmBuffer synthesizeItem(const SoundItem& item, int sampleRate) {
    if (item.kind == SoundKind::TRACK) return synthesizeTrack(item.seed, sampleRate);
    return synthesizeEffect(item.name, item.index, sampleRate);
}

}  // namespace Platform::Synth
