// A sound made a piece at a time, so that its making can stop after any piece and go on later.
#include "Platform/Synth/Synthesis.h"

#include <algorithm>
#include <cmath>

namespace Platform::Synth {

float pcm16Scale(float high, float peak) {
    return high > 0.0f ? std::clamp(peak, 0.0f, 0.99f) * 32767.0f / high : 0.0f;
}

PcmBuffer Synthesis::finish() {
    while (!step()) {}
    return take();
}

Pcm16Writer::Pcm16Writer(int sampleRate, float peak, std::size_t pieceSamples)
    : _peak(peak), _piece(std::max<std::size_t>(1, pieceSamples)) {
    _out.sampleRate = sampleRate;
}

bool Pcm16Writer::step(std::span<const float> mix) {
    if (!_measured) {
        std::size_t end = std::min(mix.size(), _done + _piece);
        for (std::size_t i = _done; i < end; ++i) _high = std::max(_high, std::fabs(mix[i]));
        _done = end;
        if (_done < mix.size()) return false;
        _measured = true;
        _done = 0;
        // Reserved whole, but touched (and so taken from the system) a piece at a time.
        _out.samples.reserve(mix.size());
        _scale = pcm16Scale(_high, _peak);
        return mix.empty();
    }
    std::size_t end = std::min(mix.size(), _done + _piece);
    _out.samples.resize(end);
    if (_high <= 0.0f) {
        _done = end;
        return _done == mix.size();
    }
    for (std::size_t i = _done; i < end; ++i) _out.samples[i] = toPcm16Sample(mix[i], _scale);
    _done = end;
    return _done == mix.size();
}

PcmBuffer toPcm16(std::span<const float> mix, int sampleRate, float peak) {
    Pcm16Writer writer(sampleRate, peak, mix.size());
    while (!writer.step(mix)) {}
    return writer.take();
}

}  // namespace Platform::Synth
