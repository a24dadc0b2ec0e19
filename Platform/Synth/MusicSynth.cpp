// Renders calm, loopable background music from a seed: chords on a soft pad, a bass, a plucked
// melody and light percussion.
#include "Platform/Synth/MusicSynth.h"

#include "Platform/Synth/Dsp.h"
#include "Platform/Synth/MusicLoop.h"
#include "Platform/Synth/MusicVoices.h"
#include "Platform/Synth/Synthesis.h"
#include "Platform/Synth/Timeline.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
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

// One track made as it is read. Every choice (every draw from the seed's numbers) is made while
// planning, in the order the mix has always drawn them. Getting ready plays the voices once round the
// loop to find its highest magnitude, which sets the loudness; reading then plays them round and
// round, a window at a time, straight into 16-bit samples. Nothing but the voices placed on the loop,
// the echo's memory and one window is ever held.
class TrackLoop final : public MusicLoop {
public:
    TrackLoop(std::uint64_t seed, int sampleRate, std::size_t pieceSamples)
        : _plan(planTrack(seed)), _sr(sampleRate),
          _n(_plan.sampleCount(sampleRate)), _score{_plan, sampleRate, 60.0 / double(_plan.bpm) * double(sampleRate)},
          _seed(seed), _piece(std::max<std::size_t>(1, std::min(pieceSamples, _n))), _rest(_n), _melody(_n),
          _echo(_score.at(0.75), 0.32f, 0.35f), _echoAtStart(_echo) {}

    bool prepare() override {
        switch (_stage) {
            case Stage::PLAN:
                if (_n == 0) return ready();
                planEvents();
                // The echo warms up on the loop's end, going round as often as it takes, from where the
                // melody has been run up to.
                startRunUp(_melody, (_n - _echo.warmUpLength() % _n) % _n);
                return next(Stage::RUN_UP_MELODY);
            case Stage::RUN_UP_MELODY: return runUpStep(_melody, _melodyWindow, Stage::WARM_ECHO);
            case Stage::WARM_ECHO: return warmStep();
            case Stage::RUN_UP_REST: return runUpStep(_rest, _restWindow, Stage::MEASURE);
            case Stage::MEASURE: return measureStep();
            case Stage::READY: return true;
        }
        return true;
    }

    int sampleRate() const override { return _sr; }
    std::size_t length() const override { return _n; }
    std::size_t position() const override { return _at; }

    void read(std::span<std::int16_t> out) override {
        // Not ready yet, it has nothing to play: silence rather than a half-made loop.
        if (_n == 0 || _stage != Stage::READY) {
            std::fill(out.begin(), out.end(), std::int16_t(0));
            return;
        }
        while (!out.empty()) {
            const std::size_t count = std::min({out.size(), _piece, _n - _at});
            std::span<const float> mix = mixWindow(count);
            for (std::size_t i = 0; i < count; ++i) out[i] = toPcm16Sample(mix[i], _scale);
            out = out.subspan(count);
            _at = (_at + count) % _n;
        }
    }

    void rewind() override {
        if (_stage != Stage::READY || _n == 0) return;
        _rest.restore(_restAtStart);
        _melody.restore(_melodyAtStart);
        _echo = _echoAtStart;
        _at = 0;
    }

private:
    enum class Stage { PLAN, RUN_UP_MELODY, WARM_ECHO, RUN_UP_REST, MEASURE, READY };

    bool next(Stage stage) {
        _stage = stage;
        return false;
    }

    bool ready() {
        _stage = Stage::READY;
        return true;
    }

    std::size_t bar() const { return _score.at(kBeatsPerBar); }
    std::size_t padRelease() const { return std::size_t(1.2 * _sr); }

    // A chord on the pad, at its first sample.
    VoicingVoice voicing(int chord, bool seventh) const {
        std::array<float, VoicingVoice::kMaxNotes> hz{};
        const int notes = seventh ? 4 : 3;
        for (int k = 0; k < notes; ++k)
            hz[std::size_t(k)] = midiToHz(float(padRegister(_plan.rootNote + degreeOffset(_plan, chord + 2 * k))));
        return VoicingVoice(bar(), padRelease(), std::span(hz).first(std::size_t(notes)), _sr,
                            OnePole::withCutoff(2200.0f, _sr));
    }

    void place(Timeline& timeline, std::size_t start, float gain, Voice voice) {
        const std::size_t length = std::visit([](const auto& v) { return v.length(); }, voice);
        timeline.place({start, length, gain, std::move(voice)});
    }

    template <typename V, typename... Args>
    void placeRest(std::size_t start, float gain, Args... args) {
        place(_rest, start, gain, Voice(std::in_place_type<V>, args...));
    }

    void planEvents() {
        const int sr = _sr;
        Rng rng(_seed * 0x9e3779b97f4a7c15ULL + 1);
        for (int b = 0; b < _plan.bars; ++b) {
            int chord = _score.chordOfBar(b);
            std::size_t start = _score.at(double(b * kBeatsPerBar));
            bool seventh = (b % 4 == 3) || rng.chance(0.25f);
            place(_rest, start, 0.05f, voicing(chord, seventh));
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
                for (std::size_t k = 0; k < phrase.size(); ++k)
                    place(_melody, _score.at(sectionBeat + phrase[k].slot * 0.5), 0.3f * phrase[k].velocity,
                          Voice(std::in_place_type<PluckVoice>, strings[which][k], sr));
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
        _rest.shrinkToFit();
        _melody.shrinkToFit();
        _restWindow.resize(_piece);
        _melodyWindow.resize(_piece);
    }

    // Brings `timeline` to `position` a window at a time: from silence, as far before it as its
    // longest voice.
    void startRunUp(Timeline& timeline, std::size_t position) {
        _runUp = std::min(timeline.runUp(), _n - 1);
        timeline.startAt(position + _n - _runUp);
    }

    bool runUpStep(Timeline& timeline, std::vector<float>& window, Stage then) {
        std::span<float> discard(window.data(), std::min(_piece, _runUp));
        std::fill(discard.begin(), discard.end(), 0.0f);
        timeline.render(discard);
        _runUp -= discard.size();
        return _runUp > 0 ? false : next(then);
    }

    // The melody goes round from its warm-up's start to the loop's start through the echo, unheard.
    bool warmStep() {
        const std::size_t warm = _echo.warmUpLength();
        if (_warmed >= warm) {
            _echoAtStart = _echo;
            _melodyAtStart = _melody.mark();
            startRunUp(_rest, 0);
            return next(Stage::RUN_UP_REST);
        }
        std::span<float> dry(_melodyWindow.data(), std::min(_piece, warm - _warmed));
        std::fill(dry.begin(), dry.end(), 0.0f);
        _melody.render(dry);
        _echo.warm(dry);
        _warmed += dry.size();
        return false;
    }

    // The next `count` samples (no more than one window) of the whole mix: the rest, and onto it the
    // melody with its echo.
    std::span<const float> mixWindow(std::size_t count) {
        std::span<float> mix(_restWindow.data(), count);
        std::span<float> melody(_melodyWindow.data(), count);
        std::fill(mix.begin(), mix.end(), 0.0f);
        std::fill(melody.begin(), melody.end(), 0.0f);
        _rest.render(mix);
        _melody.render(melody);
        _echo.apply(melody);
        for (std::size_t i = 0; i < count; ++i) mix[i] += melody[i];
        return mix;
    }

    // Once round the loop from its start for its highest magnitude; then back to the start, so that
    // the first turn read is the one measured.
    bool measureStep() {
        if (_measured == 0) _restAtStart = _rest.mark();
        const std::size_t count = std::min(_piece, _n - _measured);
        for (float v : mixWindow(count)) _high = std::max(_high, std::fabs(v));
        _measured += count;
        if (_measured < _n) return false;
        _scale = pcm16Scale(_high, 0.5f);
        _stage = Stage::READY;
        rewind();
        return true;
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
    Timeline::Mark _restAtStart, _melodyAtStart;
    LoopEcho _echo;
    LoopEcho _echoAtStart;
    std::size_t _runUp = 0;  // samples left to play before a timeline is where it is going
    std::size_t _warmed = 0;
    std::size_t _measured = 0;  // samples of the loop measured
    float _high = 0.0f;
    float _scale = 0.0f;
    std::size_t _at = 0;  // the next sample of the loop to be read
    std::vector<float> _restWindow, _melodyWindow;
};

// One turn of a loop written into a sound: the loop got ready, then read a window at a time.
class LoopRecording final : public Synthesis {
public:
    LoopRecording(std::unique_ptr<MusicLoop> loop, std::size_t pieceSamples)
        : _loop(std::move(loop)), _piece(std::max<std::size_t>(1, pieceSamples)) {
        _out.sampleRate = _loop->sampleRate();
    }

    bool step() override {
        if (!_ready) {
            _ready = _loop->prepare();
            if (_ready) _out.samples.reserve(_loop->length());
            return _ready && _loop->length() == 0;
        }
        const std::size_t at = _out.samples.size();
        const std::size_t run = std::min(_piece, _loop->length() - at);
        _out.samples.resize(at + run);
        _loop->read(std::span(_out.samples).subspan(at, run));
        if (_out.samples.size() < _loop->length()) return false;
        _loop.reset();
        return true;
    }

    PcmBuffer take() override { return std::move(_out); }

private:
    std::unique_ptr<MusicLoop> _loop;
    const std::size_t _piece;
    bool _ready = false;
    PcmBuffer _out;
};

}  // namespace

std::unique_ptr<MusicLoop> startTrack(std::uint64_t seed, int sampleRate, std::size_t pieceSamples) {
    return std::make_unique<TrackLoop>(seed, sampleRate, pieceSamples);
}

std::unique_ptr<Synthesis> recordTrack(std::uint64_t seed, int sampleRate, std::size_t pieceSamples) {
    return std::make_unique<LoopRecording>(startTrack(seed, sampleRate, pieceSamples), pieceSamples);
}

PcmBuffer synthesizeTrack(std::uint64_t seed, int sampleRate) { return recordTrack(seed, sampleRate)->finish(); }

}  // namespace Platform::Synth
