// The music of the playlists as one endless stream of samples.
#include "Platform/Audio/PlaylistStream.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Platform::Audio {

PlaylistStream::Playlist& PlaylistStream::playlist(std::string_view name) {
    auto it = std::find_if(_playlists.begin(), _playlists.end(), [&](const Playlist& p) { return p.name == name; });
    if (it != _playlists.end()) return *it;
    _playlists.push_back({std::string(name), {}});
    return _playlists.back();
}

void PlaylistStream::setTrack(std::string_view playlist, int position, std::unique_ptr<Synth::MusicLoop> track) {
    if (position < 0) return;
    Playlist& p = this->playlist(playlist);
    if (p.tracks.size() <= std::size_t(position)) p.tracks.resize(std::size_t(position) + 1);
    if (track != nullptr && track->length() == 0) track.reset();
    p.tracks[std::size_t(position)] = std::move(track);
}

void PlaylistStream::setTrack(std::string_view playlist, int position, Synth::PcmBuffer pcm) {
    setTrack(playlist, position, std::make_unique<Synth::HeldLoop>(std::move(pcm)));
}

void PlaylistStream::setTrackCount(std::string_view playlist, int count) {
    if (count < 0) return;
    Playlist& p = this->playlist(playlist);
    if (p.tracks.size() < std::size_t(count)) p.tracks.resize(std::size_t(count));
}

bool PlaylistStream::hasTrack(std::string_view playlist, int position) const {
    for (const Playlist& p : _playlists)
        if (p.name == playlist)
            return position >= 0 && std::size_t(position) < p.tracks.size() && p.tracks[std::size_t(position)];
    return false;
}

std::array<int, 2> PlaylistStream::wantedTracks() const {
    const Playlist* p = current();
    if (p == nullptr || p->tracks.empty()) return {-1, -1};
    const int count = int(p->tracks.size());
    const int reading = _track >= 0 && _track < count && p->tracks[std::size_t(_track)] ? _track : 0;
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
        if (p.tracks[i]) return int(i);
    return -1;
}

int PlaylistStream::nextLoaded(const Playlist& p, int after) const {
    const int n = int(p.tracks.size());
    for (int step = 1; step <= n; ++step) {
        int i = (after + step) % n;
        if (p.tracks[std::size_t(i)]) return i;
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
    int t = _track >= 0 && std::size_t(_track) < p->tracks.size() && p->tracks[std::size_t(_track)] ? _track
                                                                                                    : firstLoaded(*p);
    return t >= 0 ? p->tracks[std::size_t(t)]->sampleRate() : Synth::kDefaultSampleRate;
}

std::size_t PlaylistStream::read(std::span<std::int16_t> out) {
    Playlist* p = current();
    if (p == nullptr) return 0;
    std::size_t written = 0;
    while (written < out.size()) {
        if (_track < 0 || std::size_t(_track) >= p->tracks.size() || !p->tracks[std::size_t(_track)]) {
            _track = firstLoaded(*p);
            _position = 0;
            if (_track < 0) break;
            p->tracks[std::size_t(_track)]->rewind();
        }
        Synth::MusicLoop& a = *p->tracks[std::size_t(_track)];
        _position = a.position();  // a track put in place of the one being read is read from where it is
        const int next = nextLoaded(*p, _track);
        Synth::MusicLoop& b = *p->tracks[std::size_t(next)];
        // A track that follows itself loops seamlessly by its making; between two different tracks
        // the end of one is faded into the start of the other, so the change never clicks.
        const std::size_t length = a.length();
        const std::size_t fade =
            next != _track && length >= 2 * kCrossfade && b.length() >= 2 * kCrossfade ? kCrossfade : 0;
        const std::size_t fadeStart = length - fade;
        const std::size_t end = _position < fadeStart ? fadeStart : length;
        const std::span<std::int16_t> run = out.subspan(written, std::min(end - _position, out.size() - written));
        if (_position < fadeStart) a.read(run);
        else readFade(a, b, fadeStart, run);
        _position += run.size();
        written += run.size();
        if (_position >= length) {
            // The track left goes unless it follows the next one (a playlist of two holds both).
            const int count = int(p->tracks.size());
            if (next != _track && (next + 1) % count != _track) p->tracks[std::size_t(_track)].reset();
            _track = next;
            _position = fade;  // the fade has already read the start of the next track
        }
    }
    return written;
}

// Reads `out` of the fade from the end of `from` (which starts at `fadeStart`) into the start of `into`.
void PlaylistStream::readFade(Synth::MusicLoop& from, Synth::MusicLoop& into, std::size_t fadeStart,
                              std::span<std::int16_t> out) {
    const std::size_t fade = from.length() - fadeStart;
    const std::size_t k0 = _position - fadeStart;
    // The next track starts afresh with the fade; one that arrived during it is caught up.
    if (k0 == 0 || into.position() != k0) {
        into.rewind();
        into.read(std::span(_fadeIn).first(k0));
    }
    from.read(out);
    const std::span<std::int16_t> in = std::span(_fadeIn).first(out.size());
    into.read(in);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Equal-power weights keep the loudness steady through the fade.
        const float t = (float(k0 + i) + 0.5f) / float(fade);
        const float v = std::cos(1.5707963f * t) * float(out[i]) + std::sin(1.5707963f * t) * float(in[i]);
        out[i] = std::int16_t(std::clamp(v, -32767.0f, 32767.0f));
    }
}

}  // namespace Platform::Audio
