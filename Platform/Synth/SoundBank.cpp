// The list of everything the game's audio makes.
#include "Platform/Synth/SoundBank.h"

#include "Platform/Synth/EffectSynth.h"
#include "Platform/Synth/MusicSynth.h"

#include <algorithm>
#include <array>

namespace Platform::Synth {

namespace {

// The groups in the order a new player meets them; a group missing here comes after these.
constexpr std::array<std::string_view, 14> kFirstHeard{
    "ClickOpen", "ClickClose", "DiceUp", "InsertDice", "Rotate",        "ReturnFirstPos", "Pipfold",
    "PlayDice",  "Unlock",     "Shock",  "ChangeDice", "IncreaseScore", "GameOver",       "BestScore",
};

// Rank is the position in kFirstHeard: "ClickOpen" gives 0, "BestScore" 13, and an unlisted group
// 14, because find then returns end().
std::size_t heardRank(std::string_view group) {
    return std::size_t(std::find(kFirstHeard.begin(), kFirstHeard.end(), group) - kFirstHeard.begin());
}

}  // namespace

// The array is static, so the returned span stays valid after the call. A track's place here
// becomes its index in soundBankItems().
std::span<const TrackRecipe> mainPlayListTracks() {
    static constexpr std::array<TrackRecipe, 3> tracks{{
        {"Driftwood", 0x5eed0001},
        {"Lantern Bay", 0x5eed0002},
        {"Soft Tiles", 0x5eed0003},
    }};
    return tracks;
}

std::vector<SoundItem> soundBankItems() {
    std::vector<EffectGroup> groups(effectGroups().begin(), effectGroups().end());
    // Unlisted groups all tie at rank 14; the stable sort keeps them in the order effectGroups()
    // gives.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const EffectGroup& a, const EffectGroup& b) { return heardRank(a.name) < heardRank(b.name); });
    std::vector<SoundItem> items;
    for (const EffectGroup& g : groups)
        for (int v = 0; v < g.variations; ++v) items.push_back({SoundKind::EFFECT, g.name, v, 0, g.sampleRate});
    int position = 0;
    for (const TrackRecipe& t : mainPlayListTracks())
        items.push_back({SoundKind::TRACK, kMainPlayList, position++, t.seed, kMusicSampleRate});
    return items;
}

std::unique_ptr<Synthesis> startItem(const SoundItem& item) {
    // A track is picked out by its seed alone, its index playing no part. recordTrack() stops
    // after one turn, so finish() can end, whereas the loop from startTrack() reads on without
    // end.
    if (item.kind == SoundKind::TRACK) return recordTrack(item.seed, item.sampleRate);
    return startEffect(item.name, item.index, item.sampleRate);
}

// Blocks until every piece is made; the temporary Synthesis lives until finish() has handed over
// its samples.
PcmBuffer synthesizeItem(const SoundItem& item) { return startItem(item)->finish(); }

}  // namespace Platform::Synth
