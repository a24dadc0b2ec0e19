// Voices placed on a loop and played window after window, for as long as the loop goes round.
#include "Platform/Synth/Timeline.h"

#include "Platform/Synth/Synthesis.h"

#include <algorithm>
#include <utility>

namespace Platform::Synth {

void Timeline::place(Placed placed) {
    placed.start %= std::max<std::size_t>(_n, 1);
    _longest = std::max(_longest, placed.length);
    _playing.push_back({placed.voice});
    _placed.push_back(std::move(placed));
}

void Timeline::shrinkToFit() {
    _placed.shrink_to_fit();
    _playing.shrink_to_fit();
}

// A voice of the same kind copied over one of the same kind reuses its storage: nothing is allocated.
void Timeline::start(std::size_t placed) {
    Playing& playing = _playing[placed];
    playing.voice = _placed[placed].voice;
    playing.at = 0;
    playing.sounding = true;
}

void Timeline::startAt(std::size_t position) {
    _pos = position % std::max<std::size_t>(_n, 1);
    for (Playing& playing : _playing) playing.sounding = false;
}

// A voice sounding at `position` started no more than the longest voice's length before it: played from
// silence there, every voice comes to `position` just as it sounds there (its output is what changes
// with its gain, never its state). No voice is as long as the loop.
void Timeline::seek(std::size_t position) {
    if (_n == 0) return;
    const std::size_t runUp = std::min(_longest, _n - 1);
    startAt(position + _n - runUp);
    std::vector<float> discard(std::min(runUp, kPieceSamples));
    for (std::size_t done = 0; done < runUp;) {
        const std::size_t run = std::min(runUp - done, discard.size());
        std::fill_n(discard.begin(), run, 0.0f);
        render(std::span(discard).first(run));
        done += run;
    }
}

Timeline::Mark Timeline::mark() const {
    Mark mark{_pos, {}};
    for (std::size_t e = 0; e < _playing.size(); ++e)
        if (_playing[e].sounding) mark.sounding.push_back({e, _playing[e].voice, _playing[e].at});
    return mark;
}

void Timeline::restore(const Mark& mark) {
    _pos = mark.position;
    for (Playing& playing : _playing) playing.sounding = false;
    for (const Mark::Sounding& s : mark.sounding) {
        Playing& playing = _playing[s.placed];
        playing.voice = s.voice;
        playing.at = s.at;
        playing.sounding = true;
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
        Playing& playing = _playing[e];
        if (playing.sounding) {
            const std::size_t run = std::min(window.size(), p.length - playing.at);
            play(playing, window.first(run), p.gain);
            if (playing.at == p.length) playing.sounding = false;
        }
        if (p.start >= _pos && p.start < _pos + window.size()) {
            const std::size_t offset = p.start - _pos;
            start(e);
            const std::size_t run = std::min(window.size() - offset, p.length);
            play(playing, window.subspan(offset, run), p.gain);
            if (playing.at == p.length) playing.sounding = false;
        }
    }
}

}  // namespace Platform::Synth
