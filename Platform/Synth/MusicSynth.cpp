// Renders calm, loopable background music from a seed: chords on a soft pad, a bass, a plucked
// melody and light percussion.
#include "Platform/Synth/MusicSynth.h"

#include "Platform/Synth/Dsp.h"
#include "Platform/Synth/MusicVoices.h"
#include "Platform/Synth/Synthesis.h"
#include "Platform/Synth/Timeline.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <variant>
#include <vector>

namespace Platform::Synth {

namespace {

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 5> kMajorPentatonic{0, 2, 4, 7, 9};
constexpr std::array<int, 5> kMinorPentatonic{0, 3, 5, 7, 10};
constexpr std::array<std::array<int, 4>, 6> kMajorProgressions{{
    {0, 4, 5, 3},
    {5, 3, 0, 4},
    {0, 5, 3, 4},
    {3, 0, 4, 5},
    {0, 3, 5, 4},
    {1, 4, 0, 5},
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

struct Score {
    const TrackPlan& plan;
    int sr;
    double samplesPerBeat;
    std::size_t at(double beat) const { return std::size_t(std::llround(beat * samplesPerBeat)); }
    int chordOfBar(int bar) const { return plan.progression[std::size_t(bar % 4)]; }
};

Pluck melodyString(float hz, int sr, Rng& rng) { return Pluck(hz, 0.45f, 0.996f, sr, rng); }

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

namespace {

// One track made a piece at a time, straight into its 16-bit samples. Every choice (every draw from
// the seed's numbers) is made while planning, in the order the mix has always drawn them; the voices
// are then played a window at a time: once through the loop to find its highest magnitude, then once
// more to write it. Nothing but the track itself, its chords (each made once) and the voices sounding
// is ever held.
class TrackSynthesis final : public Synthesis {
public:
    TrackSynthesis(std::uint64_t seed, int sampleRate, std::size_t pieceSamples)
        : _plan(planTrack(seed)), _sr(sampleRate),
          _n(_plan.sampleCount(sampleRate)), _score{_plan, sampleRate, 60.0 / double(_plan.bpm) * double(sampleRate)},
          _seed(seed), _piece(std::max<std::size_t>(1, std::min(pieceSamples, _n))), _rest(_n), _melody(_n),
          _echo(_score.at(0.75), 0.32f, 0.35f), _echoAtStart(_echo) {
        _out.sampleRate = sampleRate;
    }

    bool step() override {
        switch (_stage) {
            case Stage::PLAN:
                if (_n == 0) return done();
                planEvents();
                _making = _voicings.begin();
                return next(Stage::VOICINGS);
            case Stage::VOICINGS: return voicingStep();
            case Stage::WARM_START: _melody.seek((_n - _echo.warmUpLength() % _n) % _n); return next(Stage::WARM_ECHO);
            case Stage::WARM_ECHO: return warmStep();
            case Stage::START: _rest.seek(0); return next(Stage::MEASURE);
            case Stage::MEASURE: return measureStep();
            // Round again from the start, the voices and the echo as they were there.
            case Stage::REWIND_REST: _rest.seek(0); return next(Stage::REWIND_MELODY);
            case Stage::REWIND_MELODY:
                _melody.seek(0);
                _echo = _echoAtStart;
                _out.samples.reserve(_n);
                return next(Stage::WRITE);
            case Stage::WRITE: return writeStep();
            case Stage::DONE: return true;
        }
        return true;
    }

    PcmBuffer take() override { return std::move(_out); }

private:
    enum class Stage { PLAN, VOICINGS, WARM_START, WARM_ECHO, START, MEASURE, REWIND_REST, REWIND_MELODY, WRITE, DONE };

    bool next(Stage stage) {
        _stage = stage;
        return false;
    }

    bool done() {
        _stage = Stage::DONE;
        return true;
    }

    std::size_t bar() const { return _score.at(kBeatsPerBar); }
    std::size_t padRelease() const { return std::size_t(1.2 * _sr); }

    std::vector<int> voicingNotes(int key) const {
        const int chord = key / 2;
        const bool seventh = key % 2 == 1;
        std::vector<int> notes;
        for (int k = 0; k < (seventh ? 4 : 3); ++k)
            notes.push_back(padRegister(_plan.rootNote + degreeOffset(_plan, chord + 2 * k)));
        return notes;
    }

    template <typename V, typename... Args>
    void placeRest(std::size_t start, float gain, Args... args) {
        const std::size_t length = std::is_same_v<V, HeldVoice> ? bar() + padRelease() : V(args...).length();
        _rest.place({start, length, gain, [=] { return Voice(std::in_place_type<V>, args...); }});
    }

    void planEvents() {
        const int sr = _sr;
        Rng rng(_seed * 0x9e3779b97f4a7c15ULL + 1);
        for (int b = 0; b < _plan.bars; ++b) {
            int chord = _score.chordOfBar(b);
            std::size_t start = _score.at(double(b * kBeatsPerBar));
            bool seventh = (b % 4 == 3) || rng.chance(0.25f);
            // A chord comes back sample for sample the same each time: it is made once and held.
            const int key = chord * 2 + (seventh ? 1 : 0);
            const std::vector<float>* voicing = &_voicings[key];
            placeRest<HeldVoice>(start, 0.05f, voicing);
            // Where the writing pass hears this chord for the last time (one ringing past the loop's
            // end is heard again at its start, so it is held to the end).
            std::size_t& lastHeard = _lastHeard[key];
            lastHeard = std::max(lastHeard, std::min(start + bar() + padRelease(), _n));
            int bassMidi = _plan.rootNote - 24 + degreeOffset(_plan, chord) % 12;
            if (bassMidi > 47) bassMidi -= 12;
            const float bassHz = midiToHz(float(bassMidi));
            placeRest<BassVoice>(start, 0.22f, _score.at(1.5), bassHz, sr);
            placeRest<BassVoice>(_score.at(double(b * kBeatsPerBar) + 2.0), 0.16f, _score.at(1.5), bassHz, sr);
        }

        // Sections of four bars: a breath without melody first (so the loop starts gently), then the
        // two phrases in turn.
        const std::array<std::vector<MelodyNote>, 2> phrases{makePhrase(_plan, rng), makePhrase(_plan, rng)};
        // A phrase played again is played note for note as before: its strings are strung once.
        std::array<std::vector<Pluck>, 2> strings;
        const bool rimOnOddSections = rng.chance(0.5f);
        Biquad shaker;
        shaker.setHighpass(6500.0f, 0.7f, sr);
        Biquad rim;
        rim.setBandpass(1700.0f, 3.0f, sr);
        // A hit's noise is drawn as it sounds: keep its place in the sequence and step over it.
        auto hitNumbers = [&](float length) {
            Rng at = rng;
            for (std::size_t k = hitLength(length, sr); k > 0; --k) rng.next();
            return at;
        };
        for (int s = 0; s < _plan.bars / kBarsPerSection; ++s) {
            double sectionBeat = double(s * kBarsPerSection * kBeatsPerBar);
            if (s > 0) {
                const std::size_t which = s % 2 == 1 ? 0 : 1;
                const std::vector<MelodyNote>& phrase = phrases[which];
                if (strings[which].empty())
                    for (const MelodyNote& note : phrase)
                        strings[which].push_back(melodyString(midiToHz(float(note.midi)), sr, rng));
                for (std::size_t k = 0; k < phrase.size(); ++k) {
                    const Pluck string = strings[which][k];
                    _melody.place({_score.at(sectionBeat + phrase[k].slot * 0.5), PluckVoice(string, sr).length(),
                                   0.3f * phrase[k].velocity,
                                   [=] { return Voice(std::in_place_type<PluckVoice>, string, sr); }});
                }
            }
            for (int beat = 0; beat < kBarsPerSection * kBeatsPerBar; ++beat) {
                double at = sectionBeat + beat;
                int inBar = beat % kBeatsPerBar;
                if (inBar == 0 || (s > 0 && inBar == 2))
                    placeRest<KickVoice>(_score.at(at), inBar == 0 ? 0.35f : 0.25f, sr);
                if (s > 0 || inBar % 2 == 1) {
                    Rng numbers = hitNumbers(0.06f);
                    placeRest<HitVoice>(_score.at(at + 0.5), 0.07f + 0.02f * rng.uniform(), 0.018f, 0.06f, shaker, sr,
                                        numbers);
                    if (s > 0) placeRest<HitVoice>(_score.at(at), 0.04f, 0.015f, 0.05f, shaker, sr, hitNumbers(0.05f));
                }
                if (s > 0 && (inBar % 2 == 1) && (s % 2 == 0 || rimOnOddSections))
                    placeRest<HitVoice>(_score.at(at), 0.09f, 0.01f, 0.04f, rim, sr, hitNumbers(0.04f));
            }
        }
        _restWindow.resize(_piece);
        _melodyWindow.resize(_piece);
    }

    // Each chord is played once, a window at a time, into the samples it is held in.
    bool voicingStep() {
        if (_making == _voicings.end()) {
            _voicing.reset();
            return next(Stage::WARM_START);
        }
        std::vector<float>& held = _making->second;
        if (!_voicing) {
            std::vector<PadNote> notes;
            for (int midi : voicingNotes(_making->first))
                notes.emplace_back(bar(), padRelease(), midiToHz(float(midi)), _sr);
            _voicing.emplace(std::move(notes), OnePole::withCutoff(2200.0f, _sr));
            held.clear();
            held.reserve(_voicing->length());
        }
        const std::size_t at = held.size();
        const std::size_t run = std::min(_piece, _voicing->length() - at);
        held.resize(at + run, 0.0f);
        _voicing->add(std::span(held).subspan(at, run), 1.0f, _scratch);
        if (held.size() == _voicing->length()) {
            _voicing.reset();
            ++_making;
        }
        return false;
    }

    // The echo warms up on the loop's end, going round as often as it takes, before the loop starts.
    bool warmStep() {
        const std::size_t warm = _echo.warmUpLength();
        if (_warmed >= warm) {
            _echoAtStart = _echo;
            return next(Stage::START);
        }
        std::span<float> dry(_melodyWindow.data(), std::min(_piece, warm - _warmed));
        std::fill(dry.begin(), dry.end(), 0.0f);
        _melody.render(dry);
        _echo.warm(dry);
        _warmed += dry.size();
        return false;
    }

    // The next window of the whole mix: the rest, and onto it the melody with its echo.
    std::span<const float> mixWindow() {
        const std::size_t count = std::min(_piece, _n - _done);
        std::span<float> mix(_restWindow.data(), count);
        std::span<float> melody(_melodyWindow.data(), count);
        std::fill(mix.begin(), mix.end(), 0.0f);
        std::fill(melody.begin(), melody.end(), 0.0f);
        _rest.render(mix);
        _melody.render(melody);
        _echo.apply(melody);
        for (std::size_t i = 0; i < count; ++i) mix[i] += melody[i];
        _done += count;
        return mix;
    }

    bool measureStep() {
        for (float v : mixWindow()) _high = std::max(_high, std::fabs(v));
        if (_done < _n) return false;
        _scale = pcm16Scale(_high, 0.5f);
        _done = 0;
        return next(Stage::REWIND_REST);
    }

    bool writeStep() {
        for (float v : mixWindow()) _out.samples.push_back(toPcm16Sample(v, _scale));
        // A chord no longer heard goes now, so the finished track and all its chords are never held together.
        for (auto it = _lastHeard.begin(); it != _lastHeard.end();) {
            if (it->second > _done) {
                ++it;
                continue;
            }
            std::vector<float>().swap(_voicings[it->first]);
            it = _lastHeard.erase(it);
        }
        if (_done < _n) return false;
        _rest = Timeline(0);
        _melody = Timeline(0);
        _voicings.clear();
        return done();
    }

    const TrackPlan _plan;
    const int _sr;
    const std::size_t _n;
    const Score _score;
    const std::uint64_t _seed;
    const std::size_t _piece;
    Stage _stage = Stage::PLAN;

    Timeline _rest;    // all but the melody
    Timeline _melody;  // which alone goes through the echo
    LoopEcho _echo;
    LoopEcho _echoAtStart;
    std::size_t _warmed = 0;
    std::size_t _done = 0;  // samples of the loop mixed in this pass
    float _high = 0.0f;
    float _scale = 0.0f;
    std::vector<float> _restWindow, _melodyWindow;
    PcmBuffer _out;
    std::map<int, std::vector<float>> _voicings;  // each chord of the track, by its degree and seventh
    std::map<int, std::size_t> _lastHeard;        // by the same key: the sample after a chord's last sounding
    std::map<int, std::vector<float>>::iterator _making;
    std::optional<VoicingVoice> _voicing;  // the chord being made
    std::vector<float> _scratch;
};

}  // namespace

std::unique_ptr<Synthesis> startTrack(std::uint64_t seed, int sampleRate, std::size_t pieceSamples) {
    return std::make_unique<TrackSynthesis>(seed, sampleRate, pieceSamples);
}

PcmBuffer synthesizeTrack(std::uint64_t seed, int sampleRate) { return startTrack(seed, sampleRate)->finish(); }

}  // namespace Platform::Synth
