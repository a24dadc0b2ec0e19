// The music of the playlists as one endless stream of samples.
#include "Platform/Audio/PlaylistStream.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Platform::Audio {

void PlaylistStream::setTrack(std::string_view playlist, int position, Synth::PcmBuffer pcm) {
    if (position < 0) return;
    auto it = std::find_if(_playlists.begin(), _playlists.end(), [&](const Playlist& p) { return p.name == playlist; });
    if (it == _playlists.end()) {
        _playlists.push_back({std::string(playlist), {}});
        it = _playlists.end() - 1;
    }
    if (it->tracks.size() <= std::size_t(position)) it->tracks.resize(std::size_t(position) + 1);
    it->tracks[std::size_t(position)] = std::move(pcm);
}

void PlaylistStream::setTrackCount(std::string_view playlist, int count) {
    if (count < 0) return;
    auto it = std::find_if(_playlists.begin(), _playlists.end(), [&](const Playlist& p) { return p.name == playlist; });
    if (it == _playlists.end()) {
        _playlists.push_back({std::string(playlist), {}});
        it = _playlists.end() - 1;
    }
    if (it->tracks.size() < std::size_t(count)) it->tracks.resize(std::size_t(count));
}

bool PlaylistStream::hasTrack(std::string_view playlist, int position) const {
    for (const Playlist& p : _playlists)
        if (p.name == playlist)
            return position >= 0 && std::size_t(position) < p.tracks.size() &&
                   !p.tracks[std::size_t(position)].samples.empty();
    return false;
}

std::array<int, 2> PlaylistStream::wantedTracks() const {
    const Playlist* p = current();
    if (p == nullptr || p->tracks.empty()) return {-1, -1};
    const int count = int(p->tracks.size());
    const int reading = _track >= 0 && _track < count && !p->tracks[std::size_t(_track)].samples.empty() ? _track : 0;
    const int after = (reading + 1) % count;
    return {reading, after == reading ? -1 : after};
}

void PlaylistStream::restart(std::string_view playlist) {
    _current.assign(playlist);
    _track = -1;
    _position = 0;
}

const PlaylistStream::Playlist* PlaylistStream::current() const {
    for (const Playlist& p : _playlists)
        if (p.name == _current) return &p;
    return nullptr;
}

PlaylistStream::Playlist* PlaylistStream::current() { return const_cast<Playlist*>(std::as_const(*this).current()); }

int PlaylistStream::firstLoaded(const Playlist& p) const {
    for (std::size_t i = 0; i < p.tracks.size(); ++i)
        if (!p.tracks[i].samples.empty()) return int(i);
    return -1;
}

int PlaylistStream::nextLoaded(const Playlist& p, int after) const {
    const int n = int(p.tracks.size());
    for (int step = 1; step <= n; ++step) {
        int i = (after + step) % n;
        if (!p.tracks[std::size_t(i)].samples.empty()) return i;
    }
    return -1;
}

bool PlaylistStream::hasAudio() const {
    const Playlist* p = current();
    return p != nullptr && firstLoaded(*p) >= 0;
}

int PlaylistStream::sampleRate() const {
    const Playlist* p = current();
    if (p == nullptr) return Synth::kDefaultSampleRate;
    int t = _track >= 0 && std::size_t(_track) < p->tracks.size() && !p->tracks[std::size_t(_track)].samples.empty()
                ? _track
                : firstLoaded(*p);
    return t >= 0 ? p->tracks[std::size_t(t)].sampleRate : Synth::kDefaultSampleRate;
}

std::size_t PlaylistStream::read(std::span<std::int16_t> out) {
    Playlist* p = current();
    if (p == nullptr) return 0;
    std::size_t written = 0;
    while (written < out.size()) {
        if (_track < 0 || std::size_t(_track) >= p->tracks.size() || p->tracks[std::size_t(_track)].samples.empty()) {
            _track = firstLoaded(*p);
            _position = 0;
            if (_track < 0) break;
        }
        const std::vector<std::int16_t>& a = p->tracks[std::size_t(_track)].samples;
        const int next = nextLoaded(*p, _track);
        const std::vector<std::int16_t>& b = p->tracks[std::size_t(next)].samples;
        // A track that follows itself loops seamlessly by its making; between two different tracks
        // the end of one is faded into the start of the other, so the change never clicks.
        const std::size_t fade =
            next != _track && a.size() >= 2 * kCrossfade && b.size() >= 2 * kCrossfade ? kCrossfade : 0;
        const std::size_t fadeStart = a.size() - fade;
        if (_position < fadeStart) {
            std::size_t run = std::min(fadeStart - _position, out.size() - written);
            std::copy_n(a.begin() + std::ptrdiff_t(_position), run, out.begin() + std::ptrdiff_t(written));
            _position += run;
            written += run;
        } else if (_position < a.size()) {
            std::size_t run = std::min(a.size() - _position, out.size() - written);
            for (std::size_t i = 0; i < run; ++i) {
                std::size_t k = _position + i - fadeStart;
                // Equal-power weights keep the loudness steady through the fade.
                float t = (float(k) + 0.5f) / float(fade);
                float wIn = std::sin(1.5707963f * t);
                float wOut = std::cos(1.5707963f * t);
                float v = wOut * float(a[_position + i]) + wIn * float(b[k]);
                out[written + i] = std::int16_t(std::clamp(v, -32767.0f, 32767.0f));
            }
            _position += run;
            written += run;
        }
        if (_position >= a.size()) {
            // The track left goes unless it follows the next one (a playlist of two holds both).
            const int count = int(p->tracks.size());
            if (next != _track && (next + 1) % count != _track) p->tracks[std::size_t(_track)] = Synth::PcmBuffer{};
            _track = next;
            _position = fade;  // the fade has already played the start of the next track
        }
    }
    return written;
}

}  // namespace Platform::Audio
