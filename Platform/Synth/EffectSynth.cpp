// Renders the game's sound effects, one named sound group at a time.
#include "Platform/Synth/EffectSynth.h"

#include "Platform/Synth/Dsp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace Platform::Synth {

namespace {

// A voice of a sound: draws itself onto the canvas, at most about `pieceSamples` at a time (most
// voices are short and draw all at once); true once it is drawn.
struct Canvas;
using Voice = std::function<bool(Canvas&, std::size_t pieceSamples)>;

// A sound being drawn: float samples, summed by its voices, scaled to 16 bits at the end. A recipe
// only lists the voices; they draw one after another, each in pieces of the making.
struct Canvas {
    int sr;
    std::vector<float> s;
    std::vector<Voice> voices;
    Canvas(int sampleRate, float seconds) : sr(sampleRate), s(std::size_t(seconds * float(sampleRate)), 0.0f) {}
    std::size_t index(float seconds) const { return std::size_t(std::max(0.0f, seconds) * float(sr)); }
};

// Gain of a voice that rises linearly over `attack`, falls exponentially with time constant
// `decay` and is faded to zero over the last few milliseconds of its `length`.
class Envelope {
public:
    Envelope(float attack, float decay, float length, int sr)
        : _attackSamples(std::max(1.0f, attack * float(sr))),
          _fall(std::exp(-1.0f / std::max(1.0f, decay * float(sr)))), _length(std::size_t(length * float(sr))),
          _fade(std::max<std::size_t>(1, std::size_t(std::min(0.004f, length * 0.25f) * float(sr)))) {}
    std::size_t length() const { return _length; }
    float at(std::size_t i) {
        float g;
        if (float(i) < _attackSamples) {
            g = float(i) / _attackSamples;
        } else {
            _level *= _fall;
            g = _level;
        }
        if (i + _fade > _length) g *= float(_length - std::min(i, _length)) / float(_fade);
        return g;
    }

private:
    float _attackSamples;
    float _fall;
    float _level = 1.0f;
    std::size_t _length;
    std::size_t _fade;
};

struct Tone {
    float start = 0.0f;
    float length = 0.2f;
    float hz = 440.0f;
    float toHz = 0.0f;   // > 0: glide exponentially to this pitch over `glide` seconds
    float glide = 0.0f;  // 0: over the whole length
    float amp = 1.0f;
    float attack = 0.002f;
    float decay = 0.1f;
    float vibratoHz = 0.0f;
    float vibratoCents = 0.0f;
    const Wavetable* wave = nullptr;
};

void toneInto(Canvas& c, const Tone& t) {
    const Wavetable& wave = t.wave ? *t.wave : sineTable();
    Envelope env(t.attack, t.decay, t.length, c.sr);
    std::size_t first = c.index(t.start);
    float glideSamples = std::max(1.0f, (t.glide > 0.0f ? t.glide : t.length) * float(c.sr));
    float glideStep = t.toHz > 0.0f ? std::pow(t.toHz / t.hz, 1.0f / glideSamples) : 1.0f;
    float hz = t.hz;
    float phase = 0.0f;
    float vibPhase = 0.0f;
    float vibDepth = t.vibratoCents / 1200.0f * 0.693147f;  // cents to a natural-log ratio
    for (std::size_t i = 0; i < env.length() && first + i < c.s.size(); ++i) {
        if (float(i) < glideSamples) hz *= glideStep;
        float f = hz;
        if (t.vibratoHz > 0.0f) {
            f *= 1.0f + vibDepth * sineTable().at(vibPhase);
            vibPhase = advancePhase(vibPhase, t.vibratoHz / float(c.sr));
        }
        c.s[first + i] += t.amp * env.at(i) * wave.at(phase);
        phase = advancePhase(phase, f / float(c.sr));
    }
}

void addTone(Canvas& c, const Tone& t) {
    c.voices.push_back([t](Canvas& canvas, std::size_t) {
        toneInto(canvas, t);
        return true;
    });
}

enum class NoiseShape { BAND, LOW, HIGH };

struct Noise {
    float start = 0.0f;
    float length = 0.1f;
    float amp = 1.0f;
    float attack = 0.001f;
    float decay = 0.05f;
    NoiseShape shape = NoiseShape::BAND;
    float hz = 2000.0f;
    float toHz = 0.0f;  // > 0: sweep the filter exponentially to this over the length
    float q = 1.0f;
    std::uint64_t seed = 1;
};

void noiseInto(Canvas& c, const Noise& n) {
    Rng rng(n.seed);
    Envelope env(n.attack, n.decay, n.length, c.sr);
    std::size_t first = c.index(n.start);
    float sweep = n.toHz > 0.0f ? std::pow(n.toHz / n.hz, 1.0f / std::max<float>(1.0f, float(env.length()))) : 1.0f;
    Biquad filter;
    float hz = n.hz;
    for (std::size_t i = 0; i < env.length() && first + i < c.s.size(); ++i) {
        if (i % 32 == 0) {
            switch (n.shape) {
                case NoiseShape::BAND: filter.setBandpass(hz, n.q, c.sr); break;
                case NoiseShape::LOW: filter.setLowpass(hz, n.q, c.sr); break;
                case NoiseShape::HIGH: filter.setHighpass(hz, n.q, c.sr); break;
            }
        }
        hz *= sweep;
        c.s[first + i] += n.amp * env.at(i) * filter.process(rng.bipolar());
    }
}

void addNoise(Canvas& c, const Noise& n) {
    c.voices.push_back([n](Canvas& canvas, std::size_t) {
        noiseInto(canvas, n);
        return true;
    });
}

// A struck metal bar: inharmonic partials, the higher ones dying sooner; a slightly detuned
// twin gives it a slow shimmer.
void addBell(Canvas& c, float start, float hz, float amp, float decay) {
    static constexpr std::array<float, 5> ratios{1.0f, 2.0f, 3.01f, 4.16f, 5.43f};
    static constexpr std::array<float, 5> gains{1.0f, 0.45f, 0.22f, 0.12f, 0.06f};
    for (std::size_t k = 0; k < ratios.size(); ++k) {
        float d = decay / std::pow(float(k + 1), 0.8f);
        float length = std::min(6.0f * d, decay * 4.0f) + 0.01f;
        addTone(c, {.start = start,
                    .length = length,
                    .hz = hz * ratios[k],
                    .amp = amp * gains[k],
                    .attack = 0.0015f,
                    .decay = d});
    }
    addTone(c, {.start = start,
                .length = decay * 3.0f,
                .hz = hz * 1.004f,
                .amp = amp * 0.35f,
                .attack = 0.004f,
                .decay = decay});
}

void addPluck(Canvas& c, float start, float hz, float amp, float length, float brightness, float sustain,
              std::uint64_t seed) {
    c.voices.push_back([=](Canvas& canvas, std::size_t) {
        Rng rng(seed);
        Pluck string(hz, brightness, sustain, canvas.sr, rng);
        Envelope env(0.0005f, 1e6f, length, canvas.sr);
        std::size_t first = canvas.index(start);
        for (std::size_t i = 0; i < env.length() && first + i < canvas.s.size(); ++i)
            canvas.s[first + i] += amp * env.at(i) * string.next();
        return true;
    });
}

const Wavetable& softSquare() {
    static const Wavetable table{1.0f, 0.0f, 0.30f, 0.0f, 0.12f, 0.0f, 0.05f};
    return table;
}

const Wavetable& buzz() {
    static const Wavetable table{1.0f, 0.5f, 0.33f, 0.25f, 0.2f, 0.16f, 0.14f, 0.12f, 0.11f, 0.1f, 0.09f, 0.08f};
    return table;
}

// The pentatonic steps above a note, for groups whose variations climb a scale.
float pentatonic(float root, int step) {
    static constexpr std::array<int, 5> degrees{0, 2, 4, 7, 9};
    int octave = step / 5;
    return root + float(degrees[std::size_t(step % 5)] + 12 * octave);
}

// -- the groups -----------------------------------------------------------------------------------

Canvas clickOpen(int sr, int) {
    Canvas c(sr, 0.09f);
    addTone(c, {.length = 0.08f, .hz = 880.0f, .toHz = 1320.0f, .glide = 0.03f, .amp = 0.8f, .decay = 0.025f});
    addTone(c, {.length = 0.04f, .hz = 1760.0f, .toHz = 2640.0f, .glide = 0.03f, .amp = 0.2f, .decay = 0.012f});
    addNoise(c, {.length = 0.01f, .amp = 0.3f, .decay = 0.003f, .hz = 3200.0f, .q = 1.2f, .seed = 11});
    return c;
}

Canvas clickClose(int sr, int) {
    Canvas c(sr, 0.09f);
    addTone(c, {.length = 0.08f, .hz = 1100.0f, .toHz = 660.0f, .glide = 0.035f, .amp = 0.8f, .decay = 0.022f});
    addTone(c, {.length = 0.04f, .hz = 2200.0f, .toHz = 1320.0f, .glide = 0.03f, .amp = 0.18f, .decay = 0.01f});
    addNoise(c, {.length = 0.01f, .amp = 0.3f, .decay = 0.003f, .hz = 2400.0f, .q = 1.2f, .seed = 12});
    return c;
}

// A die set down on the board: a woody knock and, just after, the smaller tap of it settling.
Canvas insertDice(int sr, int variation) {
    Canvas c(sr, 0.22f);
    float pitch = variation % 2 == 0 ? 1.0f : 1.07f;
    for (int hit = 0; hit < 2; ++hit) {
        float at = hit == 0 ? 0.0f : 0.045f;
        float g = hit == 0 ? 1.0f : 0.45f;
        addTone(c, {.start = at,
                    .length = 0.15f,
                    .hz = 320.0f * pitch,
                    .toHz = 250.0f * pitch,
                    .glide = 0.05f,
                    .amp = g,
                    .attack = 0.001f,
                    .decay = 0.035f});
        addTone(
            c,
            {.start = at, .length = 0.06f, .hz = 870.0f * pitch, .amp = 0.35f * g, .attack = 0.0008f, .decay = 0.012f});
        addTone(
            c,
            {.start = at, .length = 0.17f, .hz = 145.0f * pitch, .amp = 0.45f * g, .attack = 0.002f, .decay = 0.05f});
        addNoise(c, {.start = at,
                     .length = 0.03f,
                     .amp = 0.5f * g,
                     .decay = 0.007f,
                     .hz = 1900.0f,
                     .q = 1.5f,
                     .seed = std::uint64_t(20 + hit)});
    }
    return c;
}

// Dice gathering into one: a soft rush, then a two-note chime a fifth apart, higher for each
// further step of a chain.
Canvas merge(int sr, int variation) {
    Canvas c(sr, 0.8f);
    float note = pentatonic(76.0f, variation);
    addNoise(c, {.length = 0.1f,
                 .amp = 0.25f,
                 .attack = 0.06f,
                 .decay = 0.02f,
                 .shape = NoiseShape::LOW,
                 .hz = 600.0f,
                 .toHz = 4000.0f,
                 .q = 0.8f,
                 .seed = 31});
    addBell(c, 0.05f, midiToHz(note), 0.7f, 0.22f);
    addBell(c, 0.12f, midiToHz(note + 7.0f), 0.6f, 0.2f);
    return c;
}

// A die flying off to the progress bar: a quick bright blip that climbs a scale when repeated.
Canvas playDice(int sr, int variation) {
    Canvas c(sr, 0.16f);
    float hz = midiToHz(pentatonic(84.0f, variation));
    addTone(c, {.length = 0.15f, .hz = hz * 0.9f, .toHz = hz, .glide = 0.02f, .amp = 0.8f, .decay = 0.05f});
    addTone(c, {.length = 0.08f, .hz = hz * 3.0f, .amp = 0.12f, .decay = 0.02f});
    addNoise(c, {.length = 0.05f,
                 .amp = 0.2f,
                 .decay = 0.015f,
                 .shape = NoiseShape::HIGH,
                 .hz = 6000.0f,
                 .q = 0.7f,
                 .seed = 41});
    return c;
}

// A drop that does not fit: a low, dull thump as the group falls back.
Canvas returnFirstPos(int sr, int) {
    Canvas c(sr, 0.3f);
    addTone(
        c,
        {.length = 0.28f, .hz = 115.0f, .toHz = 48.0f, .glide = 0.12f, .amp = 1.0f, .attack = 0.003f, .decay = 0.08f});
    addTone(c, {.length = 0.12f, .hz = 230.0f, .toHz = 120.0f, .glide = 0.08f, .amp = 0.25f, .decay = 0.03f});
    addNoise(
        c,
        {.length = 0.06f, .amp = 0.4f, .decay = 0.02f, .shape = NoiseShape::LOW, .hz = 320.0f, .q = 0.7f, .seed = 51});
    return c;
}

// A group lifted for dragging: a short upward swoop.
Canvas diceUp(int sr, int) {
    Canvas c(sr, 0.14f);
    addTone(
        c,
        {.length = 0.13f, .hz = 330.0f, .toHz = 660.0f, .glide = 0.09f, .amp = 0.6f, .attack = 0.008f, .decay = 0.05f});
    addNoise(c, {.length = 0.12f,
                 .amp = 0.6f,
                 .attack = 0.02f,
                 .decay = 0.04f,
                 .hz = 800.0f,
                 .toHz = 3000.0f,
                 .q = 2.0f,
                 .seed = 61});
    return c;
}

// Game over: a soft falling minor line that settles on a low note.
Canvas gameOver(int sr, int) {
    Canvas c(sr, 1.9f);
    const std::array<float, 4> notes{67.0f, 63.0f, 60.0f, 48.0f};
    for (std::size_t k = 0; k < notes.size(); ++k) {
        bool last = k + 1 == notes.size();
        float at = 0.22f * float(k);
        float hz = midiToHz(notes[k]);
        addTone(c, {.start = at,
                    .length = last ? 1.2f : 0.5f,
                    .hz = hz,
                    .amp = last ? 0.8f : 0.6f,
                    .attack = 0.012f,
                    .decay = last ? 0.45f : 0.18f,
                    .vibratoHz = last ? 5.0f : 0.0f,
                    .vibratoCents = last ? 12.0f : 0.0f,
                    .wave = &softSquare()});
        addTone(c, {.start = at,
                    .length = last ? 1.2f : 0.5f,
                    .hz = hz * 0.5f,
                    .amp = 0.3f,
                    .attack = 0.02f,
                    .decay = last ? 0.5f : 0.2f});
    }
    return c;
}

// A new best score: a quick rising major arpeggio, a held shimmering chord and a spray of sparkles.
Canvas bestScore(int sr, int) {
    Canvas c(sr, 1.8f);
    const std::array<float, 6> notes{72.0f, 76.0f, 79.0f, 84.0f, 88.0f, 91.0f};
    for (std::size_t k = 0; k < notes.size(); ++k) {
        float at = 0.07f * float(k);
        addBell(c, at, midiToHz(notes[k]), 0.45f, 0.18f);
        addPluck(c, at, midiToHz(notes[k] - 12.0f), 0.35f, 0.5f, 0.6f, 0.996f, 70 + k);
    }
    for (float note : {84.0f, 88.0f, 91.0f})
        addTone(c, {.start = 0.45f,
                    .length = 1.3f,
                    .hz = midiToHz(note),
                    .amp = 0.3f,
                    .attack = 0.04f,
                    .decay = 0.5f,
                    .vibratoHz = 6.0f,
                    .vibratoCents = 8.0f});
    Rng rng(77);
    for (int k = 0; k < 14; ++k) {
        float at = 0.4f + 0.9f * rng.uniform();
        float note = pentatonic(96.0f, rng.below(5));
        addTone(c, {.start = at, .length = 0.08f, .hz = midiToHz(note), .amp = 0.12f, .decay = 0.025f});
    }
    return c;
}

// A double group turned a quarter: a short airy swish and a light click as it lands.
Canvas rotate(int sr, int) {
    Canvas c(sr, 0.16f);
    addNoise(c, {.length = 0.13f,
                 .amp = 0.8f,
                 .attack = 0.04f,
                 .decay = 0.04f,
                 .hz = 1200.0f,
                 .toHz = 4200.0f,
                 .q = 3.0f,
                 .seed = 91});
    addTone(c, {.start = 0.1f, .length = 0.04f, .hz = 2100.0f, .amp = 0.25f, .attack = 0.0005f, .decay = 0.006f});
    return c;
}

// Lightning from an exploding 7: a flickering electric buzz under a hail of crackles.
Canvas shock(int sr, int) {
    Canvas c(sr, 0.75f);
    Rng rng(101);
    const std::size_t n = c.s.size();
    // Where the buzz changes its pitch and level, drawn first: the crackles draw after it.
    struct Change {
        std::size_t at;
        float hz;
        float gate;
    };
    std::vector<Change> changes;
    for (std::size_t at = 0; at < n;) {
        Change change{at, 52.0f + 30.0f * rng.uniform(), 0.0f};
        change.gate = rng.chance(0.25f) ? 0.15f : 0.6f + 0.4f * rng.uniform();
        changes.push_back(change);
        at += std::size_t((0.012f + 0.02f * rng.uniform()) * float(sr));
    }
    // The buzz runs the whole length, so it draws in pieces, keeping its place between them.
    Biquad body;
    body.setBandpass(900.0f, 0.7f, sr);
    c.voices.push_back([changes, body, i = std::size_t(0), phase = 0.0f, hz = 60.0f, gate = 1.0f, gateTarget = 1.0f,
                        next = std::size_t(0)](Canvas& canvas, std::size_t piece) mutable {
        const int rate = canvas.sr;
        const std::size_t length = canvas.s.size();
        const float attack = 0.004f * float(rate);
        for (const std::size_t end = std::min(length, i + piece); i < end; ++i) {
            if (next < changes.size() && i >= changes[next].at) {
                hz = changes[next].hz;
                gateTarget = changes[next].gate;
                ++next;
            }
            gate += (gateTarget - gate) * 0.01f;
            float t = float(i) / float(rate);
            float env = std::min(1.0f, float(i) / attack) * std::exp(-t / 0.3f) *
                        std::min(1.0f, float(length - i) / (0.01f * float(rate)));
            canvas.s[i] += 0.7f * env * gate * body.process(buzz().at(phase));
            phase = advancePhase(phase, hz / float(rate));
        }
        return i == length;
    });
    for (int k = 0; k < 40; ++k) {
        float at = 0.6f * rng.uniform() * rng.uniform();
        addNoise(c, {.start = at,
                     .length = 0.008f + 0.01f * rng.uniform(),
                     .amp = 0.5f + 0.5f * rng.uniform(),
                     .attack = 0.0003f,
                     .decay = 0.002f,
                     .shape = NoiseShape::HIGH,
                     .hz = 3000.0f,
                     .q = 0.8f,
                     .seed = std::uint64_t(1000 + k)});
    }
    addNoise(c,
             {.length = 0.5f, .amp = 0.25f, .attack = 0.002f, .decay = 0.12f, .hz = 5500.0f, .q = 1.0f, .seed = 102});
    return c;
}

// An exchange confirmed: a glittering upward glide and two bell notes as the new die appears.
Canvas changeDice(int sr, int) {
    Canvas c(sr, 0.7f);
    addTone(c, {.length = 0.3f,
                .hz = 500.0f,
                .toHz = 1500.0f,
                .glide = 0.25f,
                .amp = 0.45f,
                .attack = 0.02f,
                .decay = 0.15f,
                .vibratoHz = 12.0f,
                .vibratoCents = 40.0f});
    addBell(c, 0.12f, midiToHz(79.0f), 0.5f, 0.16f);
    addBell(c, 0.24f, midiToHz(86.0f), 0.5f, 0.2f);
    addNoise(c, {.length = 0.45f,
                 .amp = 0.18f,
                 .attack = 0.05f,
                 .decay = 0.12f,
                 .shape = NoiseShape::HIGH,
                 .hz = 7000.0f,
                 .q = 0.7f,
                 .seed = 121});
    return c;
}

// The progress bar is full: a latch clicks open and a bright two-note "ta-da" rings out.
Canvas unlock(int sr, int) {
    Canvas c(sr, 1.0f);
    addNoise(c, {.length = 0.02f, .amp = 0.6f, .decay = 0.004f, .hz = 2600.0f, .q = 2.0f, .seed = 131});
    addTone(c, {.length = 0.03f, .hz = 2500.0f, .amp = 0.3f, .attack = 0.0005f, .decay = 0.006f});
    addTone(c, {.start = 0.025f, .length = 0.03f, .hz = 1800.0f, .amp = 0.25f, .attack = 0.0005f, .decay = 0.006f});
    addBell(c, 0.08f, midiToHz(88.0f), 0.55f, 0.14f);
    addBell(c, 0.2f, midiToHz(93.0f), 0.65f, 0.3f);
    addPluck(c, 0.2f, midiToHz(81.0f), 0.3f, 0.7f, 0.7f, 0.997f, 132);
    return c;
}

// The score counting up on the game-over panel: a fast ticking that climbs as the count runs.
Canvas increaseScore(int sr, int) {
    Canvas c(sr, 2.1f);
    const int ticks = 40;
    for (int k = 0; k < ticks; ++k) {
        float progress = float(k) / float(ticks - 1);
        float hz = 900.0f * std::pow(2.0f, progress);
        float g = (k % 2 == 0 ? 0.8f : 0.6f) * std::min(1.0f, float(k + 1) / 3.0f);
        addTone(c,
                {.start = 0.05f * float(k), .length = 0.03f, .hz = hz, .amp = g, .attack = 0.0008f, .decay = 0.007f});
    }
    return c;
}

struct Recipe {
    EffectGroup group;
    Canvas (*render)(int sampleRate, int variation);
    float peak;  // loudness of the group relative to full scale
};

// The rates: 22.05 kHz for a sound with less than a thousandth of its energy above the 11 kHz that
// rate holds, 32 kHz where that holds above 16 kHz, and 44.1 kHz for the bright noises.
constexpr int kLow = 22050;
constexpr int kMiddle = 32000;
constexpr int kFull = 44100;

const std::array<Recipe, 14>& recipes() {
    static const std::array<Recipe, 14> all{{
        {{"ClickOpen", 1, kLow}, clickOpen, 0.5f},
        {{"ClickClose", 1, kLow}, clickClose, 0.5f},
        {{"InsertDice", 2, kLow}, insertDice, 0.75f},
        {{"Pipfold", 4, kLow}, merge, 0.75f},
        {{"PlayDice", 5, kFull}, playDice, 0.45f},
        {{"ReturnFirstPos", 1, kLow}, returnFirstPos, 0.85f},
        {{"DiceUp", 1, kLow}, diceUp, 0.5f},
        {{"GameOver", 1, kLow}, gameOver, 0.7f},
        {{"BestScore", 1, kLow}, bestScore, 0.8f},
        {{"Rotate", 1, kMiddle}, rotate, 0.5f},
        {{"Shock", 1, kFull}, shock, 0.75f},
        {{"ChangeDice", 1, kFull}, changeDice, 0.7f},
        {{"Unlock", 1, kLow}, unlock, 0.75f},
        {{"IncreaseScore", 1, kLow}, increaseScore, 0.4f},
    }};
    return all;
}

// One effect made a piece at a time: a voice per piece, then the closing fade and the conversion.
class EffectSynthesis final : public Synthesis {
public:
    EffectSynthesis(Canvas canvas, float peak, std::size_t pieceSamples)
        : _canvas(std::move(canvas)), _piece(std::max<std::size_t>(1, pieceSamples)),
          _writer(_canvas.sr, peak, pieceSamples) {}

    bool step() override {
        if (_voice < _canvas.voices.size()) {
            if (_canvas.voices[_voice](_canvas, _piece)) ++_voice;
            return false;
        }
        if (!_faded) {
            _canvas.voices.clear();
            // Every voice fades itself out, but a last short fade makes sure the sound ends on silence.
            std::vector<float>& s = _canvas.s;
            std::size_t fade = std::min(s.size(), std::size_t(0.003f * float(_canvas.sr)));
            for (std::size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= float(i) / float(fade);
            _faded = true;
            return false;
        }
        return _writer.step(_canvas.s);
    }

    PcmBuffer take() override { return _writer.take(); }

private:
    Canvas _canvas;
    const std::size_t _piece;
    std::size_t _voice = 0;
    bool _faded = false;
    Pcm16Writer _writer;
};

}  // namespace

std::span<const EffectGroup> effectGroups() {
    static const auto groups = [] {
        std::array<EffectGroup, 14> g{};
        for (std::size_t i = 0; i < g.size(); ++i) g[i] = recipes()[i].group;
        return g;
    }();
    return groups;
}

std::unique_ptr<Synthesis> startEffect(std::string_view name, int variation, int sampleRate, std::size_t pieceSamples) {
    for (const Recipe& r : recipes()) {
        if (r.group.name != name) continue;
        int v = ((variation % r.group.variations) + r.group.variations) % r.group.variations;
        int rate = sampleRate > 0 ? sampleRate : r.group.sampleRate;
        return std::make_unique<EffectSynthesis>(r.render(rate, v), r.peak, pieceSamples);
    }
    // Nothing to draw: an empty canvas makes an empty sound.
    return std::make_unique<EffectSynthesis>(Canvas(sampleRate > 0 ? sampleRate : kDefaultSampleRate, 0.0f), 0.0f,
                                             pieceSamples);
}

PcmBuffer synthesizeEffect(std::string_view name, int variation, int sampleRate) {
    return startEffect(name, variation, sampleRate)->finish();
}

}  // namespace Platform::Synth
