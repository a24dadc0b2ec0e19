// Voices placed on a loop and played window after window, for as long as the loop goes round.
#include "Platform/Synth/Timeline.h"

#include "Platform/Synth/Synthesis.h"

#include <algorithm>
#include <utility>

namespace Platform::Synth {

void Timeline::place(Placed placed) {
    placed.start %= std::max<std::size_t>(_n, 1);
    _placed.push_back(std::move(placed));
    _playing.emplace_back();
}

void Timeline::seek(std::size_t position) {
    _pos = position % std::max<std::size_t>(_n, 1);
    for (std::size_t e = 0; e < _placed.size(); ++e) {
        const Placed& p = _placed[e];
        const std::size_t into = (_pos + _n - p.start) % _n;
        _playing[e].reset();
        // A voice starting right here starts as the window reaches it.
        if (into == 0 || into >= p.length) continue;
        _playing[e].emplace(Playing{p.make(), 0});
        for (std::size_t done = 0; done < into;) {
            const std::size_t run = std::min(into - done, kPieceSamples);
            _discard.assign(run, 0.0f);
            play(*_playing[e], _discard, 0.0f);
            done += run;
        }
    }
}

void Timeline::render(std::span<float> window) {
    while (!window.empty() && _n > 0) {
        const std::size_t run = std::min(window.size(), _n - _pos);
        renderPart(window.first(run));
        window = window.subspan(run);
        _pos = (_pos + run) % _n;
    }
}

void Timeline::play(Playing& playing, std::span<float> out, float gain) {
    std::visit([&](auto& v) { v.add(out, gain, _scratch); }, playing.voice);
    playing.at += out.size();
}

// A window that does not cross the loop's end. A voice's ringing on from the last turn ends before it
// starts again (no voice is as long as the loop), so each voice adds at most two runs, never overlapping.
void Timeline::renderPart(std::span<float> window) {
    for (std::size_t e = 0; e < _placed.size(); ++e) {
        const Placed& p = _placed[e];
        std::optional<Playing>& playing = _playing[e];
        if (playing) {
            const std::size_t run = std::min(window.size(), p.length - playing->at);
            play(*playing, window.first(run), p.gain);
            if (playing->at == p.length) playing.reset();
        }
        if (p.start >= _pos && p.start < _pos + window.size()) {
            const std::size_t offset = p.start - _pos;
            playing.emplace(Playing{p.make(), 0});
            const std::size_t run = std::min(window.size() - offset, p.length);
            play(*playing, window.subspan(offset, run), p.gain);
            if (playing->at == p.length) playing.reset();
        }
    }
}

}  // namespace Platform::Synth
