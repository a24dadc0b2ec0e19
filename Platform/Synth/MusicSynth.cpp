// Renders calm, loopable background music from a seed: chords on a soft pad, a bass, a plucked
// melody and light percussion.
#include "Platform/Synth/MusicSynth.h"

#include "Platform/Synth/Dsp.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace Platform::Synth {

namespace {

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 5> kMajorPentatonic{0, 2, 4, 7, 9};
constexpr std::array<int, 5> kMinorPentatonic{0, 3, 5, 7, 10};
constexpr std::array<std::array<int, 4>, 6> kMajorProgressions{{
    {0, 4, 5, 3}, {5, 3, 0, 4}, {0, 5, 3, 4}, {3, 0, 4, 5}, {0, 3, 5, 4}, {1, 4, 0, 5},
}};
constexpr std::array<std::array<int, 4>, 3> kMinorProgressions{{{0, 5, 2, 6}, {0, 3, 6, 2}, {0, 5, 3, 4}}};
constexpr std::array<int, 6> kKeys{0, 2, 3, 5, 7, 9};  // C, D, E flat, F, G, A

constexpr int kBeatsPerBar = 4;
constexpr int kSlotsPerBar = 8;  // the melody moves in eighths
constexpr int kBarsPerSection = 4;

// Semitones above the tonic of a scale degree, counting on through the octaves.
int degreeOffset(const TrackPlan& plan, int degree) {
    const auto& scale = plan.minor ? kMinor : kMajor;
    int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    return scale[std::size_t(degree - 7 * octave)] + 12 * octave;
}

bool isChordTone(const TrackPlan& plan, int chordDegree, int midi) {
    int pc = ((midi - plan.rootNote) % 12 + 12) % 12;
    for (int k = 0; k < 3; ++k)
        if (((degreeOffset(plan, chordDegree + 2 * k) % 12) + 12) % 12 == pc) return true;
    return false;
}

const Wavetable& padWave() {
    static const Wavetable table{1.0f, 0.35f, 0.15f, 0.08f, 0.04f};
    return table;
}

const Wavetable& bassWave() {
    static const Wavetable table{1.0f, 0.25f, 0.08f};
    return table;
}

// A smooth 0-to-1 ramp (no corner at either end, so envelopes never click).
float smoothRamp(float r) { return r * r * (3.0f - 2.0f * r); }

struct Score {
    const TrackPlan& plan;
    int sr;
    double samplesPerBeat;
    std::size_t at(double beat) const { return std::size_t(std::llround(beat * samplesPerBeat)); }
    int chordOfBar(int bar) const { return plan.progression[std::size_t(bar % 4)]; }
};

// One chord note on the pad: two slightly detuned oscillators that swell in and fade out.
std::vector<float> padNote(std::size_t hold, std::size_t release, float hz, int sr) {
    std::vector<float> out(hold + release);
    std::size_t attack = std::min(hold, std::size_t(0.7 * sr));
    float incA = hz * 1.0035f / float(sr);
    float incB = hz * 0.9965f / float(sr);
    const Wavetable& wave = padWave();
    float a = 0.0f;
    float b = 0.37f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float env;
        if (i < attack) env = smoothRamp(float(i) / float(attack));
        else if (i < hold) env = 1.0f;
        else env = 1.0f - smoothRamp(float(i - hold) / float(release));
        out[i] = env * (wave.at(a) + wave.at(b));
        a = advancePhase(a, incA);
        b = advancePhase(b, incB);
    }
    return out;
}

std::vector<float> bassNote(std::size_t length, float hz, int sr) {
    std::size_t attack = std::size_t(0.008 * sr);
    std::size_t release = std::size_t(0.15 * sr);
    std::vector<float> out(length + release);
    float fall = std::exp(-1.0f / (0.5f * float(sr)));
    const Wavetable& wave = bassWave();
    float level = 1.0f;
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float env = i < attack ? smoothRamp(float(i) / float(attack)) : (level *= fall);
        if (i >= length) env *= 1.0f - smoothRamp(float(i - length) / float(release));
        out[i] = env * wave.at(phase);
        phase = advancePhase(phase, hz / float(sr));
    }
    return out;
}

std::vector<float> pluckNote(float hz, int sr, Rng& rng) {
    Pluck string(hz, 0.45f, 0.996f, sr, rng);
    std::vector<float> out(std::size_t(1.3 * sr));
    string.render(out);
    std::size_t fade = std::size_t(0.05 * sr);
    std::size_t attack = std::size_t(0.0015 * sr);
    for (std::size_t i = 0; i < attack; ++i) out[i] *= float(i) / float(attack);
    for (std::size_t i = out.size() - fade; i < out.size(); ++i) out[i] *= float(out.size() - i) / float(fade);
    return out;
}

std::vector<float> kick(int sr) {
    std::vector<float> out(std::size_t(0.35 * sr));
    std::size_t attack = std::size_t(0.002 * sr);
    float fall = std::exp(-1.0f / (0.11f * float(sr)));
    float glide = std::pow(45.0f / 95.0f, 1.0f / (0.08f * float(sr)));
    float hz = 95.0f;
    float level = 1.0f;
    float phase = 0.0f;
    const Wavetable& wave = sineTable();
    for (std::size_t i = 0; i < out.size(); ++i) {
        float env = i < attack ? float(i) / float(attack) : (level *= fall);
        if (i + attack > out.size()) env *= float(out.size() - i) / float(attack);
        out[i] = env * wave.at(phase);
        if (hz > 45.0f) hz *= glide;
        phase = advancePhase(phase, hz / float(sr));
    }
    return out;
}

void noiseHit(std::vector<float>& out, float decay, float length, Biquad filter, int sr, Rng& rng) {
    out.resize(std::size_t(length * float(sr)));
    std::size_t attack = std::size_t(0.002 * sr);
    float fall = std::exp(-1.0f / (decay * float(sr)));
    float level = 1.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float env = i < attack ? float(i) / float(attack) : (level *= fall);
        if (i + attack > out.size()) env *= float(out.size() - i) / float(attack);
        out[i] = env * filter.process(rng.bipolar());
    }
}

struct MelodyNote {
    int slot;
    int midi;
    float velocity;
};

// A four-bar phrase: a random walk on the pentatonic scale, landing on chord tones on the downbeats.
std::vector<MelodyNote> makePhrase(const TrackPlan& plan, Rng& rng) {
    const auto& pent = plan.minor ? kMinorPentatonic : kMajorPentatonic;
    auto pitch = [&](int index) {
        int octave = index >= 0 ? index / 5 : -((4 - index) / 5);
        return plan.rootNote + pent[std::size_t(index - 5 * octave)] + 12 * octave;
    };
    std::vector<MelodyNote> notes;
    int pos = 5;
    for (int slot = 0; slot < kBarsPerSection * kSlotsPerBar; ++slot) {
        int inBar = slot % kSlotsPerBar;
        float p = inBar == 0 ? 0.75f : (inBar % 2 == 0 ? 0.45f : 0.22f);
        if (!rng.chance(p)) continue;
        pos = std::clamp(pos + rng.below(5) - 2, 0, 9);
        if (inBar == 0) {
            int chord = plan.progression[std::size_t(slot / kSlotsPerBar)];
            for (int d : {0, 1, -1, 2, -2}) {
                if (isChordTone(plan, chord, pitch(pos + d))) {
                    pos = std::clamp(pos + d, 0, 9);
                    break;
                }
            }
        }
        float velocity = inBar == 0 ? 1.0f : 0.7f + 0.2f * rng.uniform();
        notes.push_back({slot, pitch(pos), velocity});
    }
    return notes;
}

// Keeps a chord note within the pad's comfortable middle register.
int padRegister(int midi) {
    while (midi < 53) midi += 12;
    while (midi >= 67) midi -= 12;
    return midi;
}

}  // namespace

std::size_t TrackPlan::sampleCount(int sampleRate) const {
    return std::size_t(std::llround(seconds() * double(sampleRate)));
}

TrackPlan planTrack(std::uint64_t seed) {
    Rng rng(seed ^ 0x6d75736963ULL);
    TrackPlan plan;
    plan.bpm = float(72 + rng.below(17));
    plan.minor = rng.chance(0.3f);
    plan.rootNote = 60 + kKeys[std::size_t(rng.below(int(kKeys.size())))];
    plan.progression = plan.minor ? kMinorProgressions[std::size_t(rng.below(int(kMinorProgressions.size())))]
                                  : kMajorProgressions[std::size_t(rng.below(int(kMajorProgressions.size())))];
    // Slower tracks get fewer bars, so that every loop lasts somewhere near a minute.
    plan.bars = plan.bpm < 80.0f ? 16 : 20;
    return plan;
}

PcmBuffer synthesizeTrack(std::uint64_t seed, int sampleRate) {
    const TrackPlan plan = planTrack(seed);
    const int sr = sampleRate;
    const std::size_t n = plan.sampleCount(sr);
    const Score score{plan, sr, 60.0 / double(plan.bpm) * double(sr)};
    Rng rng(seed * 0x9e3779b97f4a7c15ULL + 1);

    MixBuffer melody(n, true);
    MixBuffer rest(n, true);

    // Pad chords and bass notes come out sample for sample the same each time they recur, so each
    // is rendered once and mixed in wherever it sounds.
    std::map<int, std::vector<float>> padNotes;
    std::map<int, std::vector<float>> padChords;
    std::map<int, std::vector<float>> bassNotes;
    const std::size_t bar = score.at(kBeatsPerBar);
    const std::size_t padRelease = std::size_t(1.2 * sr);
    for (int b = 0; b < plan.bars; ++b) {
        int chord = score.chordOfBar(b);
        std::size_t start = score.at(double(b * kBeatsPerBar));
        bool seventh = (b % 4 == 3) || rng.chance(0.25f);
        auto [voicing, freshChord] = padChords.try_emplace(chord * 2 + (seventh ? 1 : 0));
        if (freshChord) {
            voicing->second.assign(bar + padRelease, 0.0f);
            for (int k = 0; k < (seventh ? 4 : 3); ++k) {
                int midi = padRegister(plan.rootNote + degreeOffset(plan, chord + 2 * k));
                auto [note, fresh] = padNotes.try_emplace(midi);
                if (fresh) note->second = padNote(bar, padRelease, midiToHz(float(midi)), sr);
                for (std::size_t i = 0; i < note->second.size(); ++i) voicing->second[i] += note->second[i];
            }
            // The pad's softening filter, run on each voicing rather than on the whole track: the
            // filter is linear and each voicing starts and ends in silence, so it is the same.
            OnePole soften = OnePole::withCutoff(2200.0f, sr);
            for (float& v : voicing->second) v = soften.lowpass(v);
        }
        rest.mix(start, voicing->second, 0.05f);
        int bassMidi = plan.rootNote - 24 + degreeOffset(plan, chord) % 12;
        if (bassMidi > 47) bassMidi -= 12;
        auto [it, fresh] = bassNotes.try_emplace(bassMidi);
        if (fresh) it->second = bassNote(score.at(1.5), midiToHz(float(bassMidi)), sr);
        rest.mix(start, it->second, 0.22f);
        rest.mix(score.at(double(b * kBeatsPerBar) + 2.0), it->second, 0.16f);
    }

    // Sections of four bars: a breath without melody first (so the loop starts gently), then the
    // two phrases in turn.
    const std::array<std::vector<MelodyNote>, 2> phrases{makePhrase(plan, rng), makePhrase(plan, rng)};
    // A phrase played again is played note for note as before, so each pluck is rendered once.
    std::array<std::vector<std::vector<float>>, 2> plucked;
    const bool rimOnOddSections = rng.chance(0.5f);
    const std::vector<float> kickDrum = kick(sr);
    Biquad shaker;
    shaker.setHighpass(6500.0f, 0.7f, sr);
    Biquad rim;
    rim.setBandpass(1700.0f, 3.0f, sr);
    std::vector<float> hit;
    for (int s = 0; s < plan.bars / kBarsPerSection; ++s) {
        double sectionBeat = double(s * kBarsPerSection * kBeatsPerBar);
        if (s > 0) {
            const std::size_t which = s % 2 == 1 ? 0 : 1;
            const std::vector<MelodyNote>& phrase = phrases[which];
            if (plucked[which].empty())
                for (const MelodyNote& note : phrase) plucked[which].push_back(pluckNote(midiToHz(float(note.midi)), sr, rng));
            for (std::size_t k = 0; k < phrase.size(); ++k)
                melody.mix(score.at(sectionBeat + phrase[k].slot * 0.5), plucked[which][k], 0.3f * phrase[k].velocity);
        }
        for (int beat = 0; beat < kBarsPerSection * kBeatsPerBar; ++beat) {
            double at = sectionBeat + beat;
            int inBar = beat % kBeatsPerBar;
            if (inBar == 0 || (s > 0 && inBar == 2)) rest.mix(score.at(at), kickDrum, inBar == 0 ? 0.35f : 0.25f);
            if (s > 0 || inBar % 2 == 1) {
                noiseHit(hit, 0.018f, 0.06f, shaker, sr, rng);
                rest.mix(score.at(at + 0.5), hit, 0.07f + 0.02f * rng.uniform());
                if (s > 0) {
                    noiseHit(hit, 0.015f, 0.05f, shaker, sr, rng);
                    rest.mix(score.at(at), hit, 0.04f);
                }
            }
            if (s > 0 && (inBar % 2 == 1) && (s % 2 == 0 || rimOnOddSections)) {
                noiseHit(hit, 0.01f, 0.04f, rim, sr, rng);
                rest.mix(score.at(at), hit, 0.09f);
            }
        }
    }

    loopEcho(melody.samples(), score.at(0.75), 0.32f, 0.35f);
    std::vector<float>& mix = rest.samples();
    for (std::size_t i = 0; i < n; ++i) mix[i] += melody.samples()[i];
    return toPcm16(mix, sr, 0.5f);
}

}  // namespace Platform::Synth
