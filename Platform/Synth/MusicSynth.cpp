// Renders calm, loopable background music from a seed: chords on a soft pad, a bass, a plucked
// melody and light percussion.
#include "Platform/Synth/MusicSynth.h"

#include "Platform/Synth/Dsp.h"
#include "Platform/Synth/Synthesis.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <span>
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

// One chord note on the pad: two slightly detuned oscillators that swell in and fade out. Played a
// window at a time into a voicing.
class PadNote {
public:
    PadNote(std::size_t hold, std::size_t release, float hz, int sr)
        : _hold(hold),
          _release(release),
          _attack(std::min(hold, std::size_t(0.7 * sr))),
          _incA(hz * 1.0035f / float(sr)),
          _incB(hz * 0.9965f / float(sr)) {}

    std::size_t length() const { return _hold + _release; }
    std::size_t position() const { return _i; }

    /// Adds the note's next `out.size()` samples (no more than are left) into `out`.
    void addTo(std::span<float> out) {
        const Wavetable& wave = padWave();
        const std::size_t end = std::min(length(), _i + out.size());
        for (std::size_t k = 0; _i < end; ++_i, ++k) {
            float env;
            if (_i < _attack) env = smoothRamp(float(_i) / float(_attack));
            else if (_i < _hold) env = 1.0f;
            else env = 1.0f - smoothRamp(float(_i - _hold) / float(_release));
            out[k] += env * (wave.at(_a) + wave.at(_b));
            _a = advancePhase(_a, _incA);
            _b = advancePhase(_b, _incB);
        }
    }

private:
    std::size_t _hold, _release, _attack;
    float _incA, _incB;
    float _a = 0.0f;
    float _b = 0.37f;
    std::size_t _i = 0;
};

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

// The melody's plucked note, rendered from its string (strung while planning, from the shared numbers).
std::vector<float> pluckNote(Pluck string, int sr) {
    std::vector<float> out(std::size_t(1.3 * sr));
    string.render(out);
    std::size_t fade = std::size_t(0.05 * sr);
    std::size_t attack = std::size_t(0.0015 * sr);
    for (std::size_t i = 0; i < attack; ++i) out[i] *= float(i) / float(attack);
    for (std::size_t i = out.size() - fade; i < out.size(); ++i) out[i] *= float(out.size() - i) / float(fade);
    return out;
}

Pluck melodyString(float hz, int sr, Rng& rng) { return Pluck(hz, 0.45f, 0.996f, sr, rng); }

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

std::size_t hitLength(float length, int sr) { return std::size_t(length * float(sr)); }

// A percussive burst of filtered noise. Draws one number from `rng` per sample.
void noiseHit(std::vector<float>& out, float decay, float length, Biquad filter, int sr, Rng& rng) {
    out.resize(hitLength(length, sr));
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

namespace {

// What sounds where on the rest of the mix (all but the melody), in the order it is mixed.
struct RestEvent {
    enum class Kind { VOICING, BASS, KICK, SHAKER, RIM };
    Kind kind;
    std::size_t start;
    float gain;
    int key = 0;       // the voicing, or the bass note
    Rng rng{0};        // a hit's noise, from where it stood in the shared sequence
    float decay = 0.0f;
    float length = 0.0f;
};

struct MelodyEvent {
    std::size_t start;
    std::size_t pluck;  // into the rendered plucks
    float gain;
};

// One track made a piece at a time. Every choice (every draw from the seed's numbers) is made while
// planning, in the order the whole mix used to make them, so that the pieces after it may come in any
// order and each of them is small: one note, one voicing, one event mixed in, one window of the loop.
class TrackSynthesis final : public Synthesis {
public:
    TrackSynthesis(std::uint64_t seed, int sampleRate, std::size_t pieceSamples)
        : _plan(planTrack(seed)),
          _sr(sampleRate),
          _n(_plan.sampleCount(sampleRate)),
          _score{_plan, sampleRate, 60.0 / double(_plan.bpm) * double(sampleRate)},
          _seed(seed),
          _piece(std::max<std::size_t>(1, pieceSamples)),
          _echo(_score.at(0.75), 0.32f, 0.35f),
          _writer(sampleRate, 0.5f, pieceSamples) {}

    bool step() override {
        switch (_stage) {
            case Stage::PLAN: planEvents(); return next(Stage::PAD_NOTES);
            case Stage::PAD_NOTES: return padNoteStep();
            case Stage::VOICINGS: return voicingStep();
            case Stage::BASS_NOTES: return bassStep();
            case Stage::SILENCE: return silenceStep();
            case Stage::REST: return restStep();
            case Stage::PLUCKS: return pluckStep();
            case Stage::WARM_ECHO: return warmStep();
            case Stage::MELODY: return melodyStep();
            case Stage::WRITE: return writeStep();
            case Stage::DONE: return true;
        }
        return true;
    }

    PcmBuffer take() override { return _writer.take(); }

private:
    enum class Stage { PLAN, PAD_NOTES, VOICINGS, BASS_NOTES, SILENCE, REST, PLUCKS, WARM_ECHO, MELODY, WRITE, DONE };

    bool next(Stage stage) {
        _stage = stage;
        _index = 0;
        return false;
    }

    std::size_t bar() const { return _score.at(kBeatsPerBar); }
    std::size_t padRelease() const { return std::size_t(1.2 * _sr); }

    std::vector<int> voicingNotes(int key) const {
        const int chord = key / 2;
        const bool seventh = key % 2 == 1;
        std::vector<int> notes;
        for (int k = 0; k < (seventh ? 4 : 3); ++k) notes.push_back(padRegister(_plan.rootNote + degreeOffset(_plan, chord + 2 * k)));
        return notes;
    }

    void planEvents() {
        Rng rng(_seed * 0x9e3779b97f4a7c15ULL + 1);
        for (int b = 0; b < _plan.bars; ++b) {
            int chord = _score.chordOfBar(b);
            std::size_t start = _score.at(double(b * kBeatsPerBar));
            bool seventh = (b % 4 == 3) || rng.chance(0.25f);
            int key = chord * 2 + (seventh ? 1 : 0);
            if (std::find(_voicingKeys.begin(), _voicingKeys.end(), key) == _voicingKeys.end()) {
                _voicingKeys.push_back(key);
                for (int midi : voicingNotes(key))
                    if (std::find(_padNoteKeys.begin(), _padNoteKeys.end(), midi) == _padNoteKeys.end())
                        _padNoteKeys.push_back(midi);
            }
            _rest.push_back({RestEvent::Kind::VOICING, start, 0.05f, key});
            int bassMidi = _plan.rootNote - 24 + degreeOffset(_plan, chord) % 12;
            if (bassMidi > 47) bassMidi -= 12;
            if (std::find(_bassKeys.begin(), _bassKeys.end(), bassMidi) == _bassKeys.end()) _bassKeys.push_back(bassMidi);
            _rest.push_back({RestEvent::Kind::BASS, start, 0.22f, bassMidi});
            _rest.push_back({RestEvent::Kind::BASS, _score.at(double(b * kBeatsPerBar) + 2.0), 0.16f, bassMidi});
        }

        // Sections of four bars: a breath without melody first (so the loop starts gently), then the
        // two phrases in turn.
        const std::array<std::vector<MelodyNote>, 2> phrases{makePhrase(_plan, rng), makePhrase(_plan, rng)};
        // A phrase played again is played note for note as before, so each pluck is rendered once.
        std::array<std::vector<std::size_t>, 2> plucked;
        const bool rimOnOddSections = rng.chance(0.5f);
        // A hit's noise is drawn when it is made: keep its place in the sequence and step over it.
        auto hit = [&](RestEvent::Kind kind, float decay, float length) {
            RestEvent e{kind, 0, 0.0f, 0, rng, decay, length};
            for (std::size_t k = hitLength(length, _sr); k > 0; --k) rng.next();
            return e;
        };
        for (int s = 0; s < _plan.bars / kBarsPerSection; ++s) {
            double sectionBeat = double(s * kBarsPerSection * kBeatsPerBar);
            if (s > 0) {
                const std::size_t which = s % 2 == 1 ? 0 : 1;
                const std::vector<MelodyNote>& phrase = phrases[which];
                if (plucked[which].empty())
                    for (const MelodyNote& note : phrase) {
                        plucked[which].push_back(_strings.size());
                        _strings.push_back(melodyString(midiToHz(float(note.midi)), _sr, rng));
                    }
                for (std::size_t k = 0; k < phrase.size(); ++k)
                    _melody.push_back({_score.at(sectionBeat + phrase[k].slot * 0.5), plucked[which][k],
                                       0.3f * phrase[k].velocity});
            }
            for (int beat = 0; beat < kBarsPerSection * kBeatsPerBar; ++beat) {
                double at = sectionBeat + beat;
                int inBar = beat % kBeatsPerBar;
                if (inBar == 0 || (s > 0 && inBar == 2))
                    _rest.push_back({RestEvent::Kind::KICK, _score.at(at), inBar == 0 ? 0.35f : 0.25f});
                if (s > 0 || inBar % 2 == 1) {
                    RestEvent e = hit(RestEvent::Kind::SHAKER, 0.018f, 0.06f);
                    e.start = _score.at(at + 0.5);
                    e.gain = 0.07f + 0.02f * rng.uniform();
                    _rest.push_back(e);
                    if (s > 0) {
                        e = hit(RestEvent::Kind::SHAKER, 0.015f, 0.05f);
                        e.start = _score.at(at);
                        e.gain = 0.04f;
                        _rest.push_back(e);
                    }
                }
                if (s > 0 && (inBar % 2 == 1) && (s % 2 == 0 || rimOnOddSections)) {
                    RestEvent e = hit(RestEvent::Kind::RIM, 0.01f, 0.04f);
                    e.start = _score.at(at);
                    e.gain = 0.09f;
                    _rest.push_back(e);
                }
            }
        }
        _shaker.setHighpass(6500.0f, 0.7f, _sr);
        _rim.setBandpass(1700.0f, 3.0f, _sr);
    }

    // Pad notes, chords and bass notes come out sample for sample the same each time they recur, so
    // each is rendered once (a window at a time) and used wherever it sounds.
    bool padNoteStep() {
        if (_index == _padNoteKeys.size()) return next(Stage::VOICINGS);
        const int midi = _padNoteKeys[_index];
        std::vector<float>& note = _padNotes[midi];
        if (!_padNote) {
            _padNote.emplace(bar(), padRelease(), midiToHz(float(midi)), _sr);
            note.assign(_padNote->length(), 0.0f);
        }
        const std::size_t at = _padNote->position();
        _padNote->addTo(std::span(note).subspan(at, std::min(_piece, note.size() - at)));
        if (_padNote->position() == _padNote->length()) {
            _padNote.reset();
            ++_index;
        }
        return false;
    }

    // A voicing is its notes summed (a note per piece), then softened a window at a time.
    bool voicingStep() {
        if (_index == _voicingKeys.size()) {
            _padNotes.clear();
            return next(Stage::BASS_NOTES);
        }
        const int key = _voicingKeys[_index];
        std::vector<float>& voicing = _voicings[key];
        const std::vector<int> notes = voicingNotes(key);
        if (voicing.empty()) {
            voicing.assign(bar() + padRelease(), 0.0f);
            _note = 0;
            _soften = OnePole::withCutoff(2200.0f, _sr);
            _softened = 0;
        }
        if (_note < notes.size()) {
            const std::vector<float>& note = _padNotes.at(notes[_note++]);
            for (std::size_t i = 0; i < note.size(); ++i) voicing[i] += note[i];
            return false;
        }
        // The pad's softening filter, run on each voicing rather than on the whole track: the filter
        // is linear and each voicing starts and ends in silence, so it is the same.
        const std::size_t end = std::min(voicing.size(), _softened + _piece);
        for (; _softened < end; ++_softened) voicing[_softened] = _soften.lowpass(voicing[_softened]);
        if (_softened == voicing.size()) ++_index;
        return false;
    }

    bool bassStep() {
        if (_index == _bassKeys.size()) {
            _kick = kick(_sr);
            _silence.reserve(_n);
            return next(Stage::SILENCE);
        }
        int midi = _bassKeys[_index++];
        _bassNotes[midi] = bassNote(_score.at(1.5), midiToHz(float(midi)), _sr);
        return false;
    }

    // The mix starts as silence, laid a piece at a time: the memory is taken from the system as it is
    // first touched, and that is slow enough to be spread out.
    bool silenceStep() {
        _silence.resize(std::min(_n, _silence.size() + _piece), 0.0f);
        if (_silence.size() < _n) return false;
        _mix.emplace(std::move(_silence), true);
        return next(Stage::REST);
    }

    bool restStep() {
        if (_index == _rest.size()) {
            _voicings.clear();
            _bassNotes.clear();
            _kick = {};
            _hit = {};
            return next(Stage::PLUCKS);
        }
        RestEvent& e = _rest[_index++];
        switch (e.kind) {
            case RestEvent::Kind::VOICING: _mix->mix(e.start, _voicings.at(e.key), e.gain); break;
            case RestEvent::Kind::BASS: _mix->mix(e.start, _bassNotes.at(e.key), e.gain); break;
            case RestEvent::Kind::KICK: _mix->mix(e.start, _kick, e.gain); break;
            case RestEvent::Kind::SHAKER:
            case RestEvent::Kind::RIM:
                noiseHit(_hit, e.decay, e.length, e.kind == RestEvent::Kind::RIM ? _rim : _shaker, _sr, e.rng);
                _mix->mix(e.start, _hit, e.gain);
                break;
        }
        return false;
    }

    bool pluckStep() {
        if (_index == _strings.size()) {
            _strings.clear();
            _window.resize(std::min(_piece, _n));
            return next(Stage::WARM_ECHO);
        }
        _plucks.push_back(pluckNote(_strings[_index++], _sr));
        return false;
    }

    // The melody over [start, start + count) of the loop, into the window, never past the loop's end.
    std::span<float> melodyWindow(std::size_t start, std::size_t count) {
        std::span<float> window(_window.data(), std::min({count, _window.size(), _n - start}));
        std::fill(window.begin(), window.end(), 0.0f);
        for (const MelodyEvent& e : _melody) mixIntoWindow(window, start, _n, e.start, _plucks[e.pluck], e.gain);
        return window;
    }

    // The echo warms up on the loop's end, going round as often as it takes, before the loop starts.
    bool warmStep() {
        const std::size_t warm = _echo.warmUpLength();
        if (_n == 0 || _index >= warm) return next(Stage::MELODY);
        std::size_t at = (_n - warm % _n + _index) % _n;
        std::span<float> dry = melodyWindow(at, warm - _index);
        _echo.warm(dry);
        _index += dry.size();
        return false;
    }

    // The melody and its echo, a window at a time, onto the rest of the mix.
    bool melodyStep() {
        if (_index >= _n) {
            _plucks.clear();
            _window = {};
            return next(Stage::WRITE);
        }
        std::span<float> wet = melodyWindow(_index, _n - _index);
        _echo.apply(wet);
        float* mix = _mix->samples().data() + _index;
        for (std::size_t i = 0; i < wet.size(); ++i) mix[i] += wet[i];
        _index += wet.size();
        return false;
    }

    bool writeStep() {
        if (!_writer.step(_mix->samples())) return false;
        _mix.reset();
        _stage = Stage::DONE;
        return true;
    }

    const TrackPlan _plan;
    const int _sr;
    const std::size_t _n;
    const Score _score;
    const std::uint64_t _seed;
    const std::size_t _piece;
    Stage _stage = Stage::PLAN;
    std::size_t _index = 0;

    std::vector<int> _padNoteKeys, _voicingKeys, _bassKeys;
    std::vector<RestEvent> _rest;
    std::vector<MelodyEvent> _melody;
    std::vector<Pluck> _strings;
    Biquad _shaker, _rim;

    std::map<int, std::vector<float>> _padNotes, _voicings, _bassNotes;
    std::optional<PadNote> _padNote;  // being rendered
    std::size_t _note = 0;            // of the voicing being summed
    OnePole _soften;
    std::size_t _softened = 0;
    std::vector<float> _kick, _hit;
    std::vector<std::vector<float>> _plucks;
    std::vector<float> _silence;    // the mix while it is being laid
    std::optional<MixBuffer> _mix;  // the rest of the mix, then the whole of it
    std::vector<float> _window;     // one window of the melody
    LoopEcho _echo;
    Pcm16Writer _writer;
};

}  // namespace

std::unique_ptr<Synthesis> startTrack(std::uint64_t seed, int sampleRate, std::size_t pieceSamples) {
    return std::make_unique<TrackSynthesis>(seed, sampleRate, pieceSamples);
}

PcmBuffer synthesizeTrack(std::uint64_t seed, int sampleRate) { return startTrack(seed, sampleRate)->finish(); }

}  // namespace Platform::Synth
