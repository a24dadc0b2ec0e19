// The music of the playlists as one endless stream of samples: track after track, with a short
// crossfade between them, and back to the first track after the last.
#pragma once

#include "Platform/Synth/MusicLoop.h"
#include "Platform/Synth/PcmBuffer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Audio {

/// Reads the current playlist's tracks in order, looping over the playlist. Knows nothing of audio
/// devices, so the whole road from track to track can be tested without one. The tracks of one
/// playlist are expected to share one sample rate. A playlist of more than two tracks holds only the
/// one being read and the one after it: the stream lets a track go as it leaves it, and says which
/// it wants (`wantedTracks`), so that they are made as they are needed.
class PlaylistStream {
public:
    /// Samples over which one track fades into the next (about 46 ms at 44.1 kHz).
    static constexpr std::size_t kCrossfade = 2048;

    /// Puts `track` (ready to be read) at `position` (from 0) of `playlist`, making the playlist if it
    /// is new; the positions before it that have no track yet are skipped while playing. A track made
    /// as it is read is read straight into `read`'s samples; nothing of it is held but its making.
    void setTrack(std::string_view playlist, int position, std::unique_ptr<Synth::MusicLoop> track);
    /// Puts a track held whole at `position` of `playlist`.
    void setTrack(std::string_view playlist, int position, Synth::PcmBuffer pcm);

    /// Tells the stream that `playlist` has `count` positions, so that it knows which track follows
    /// the last and which ones it may let go.
    void setTrackCount(std::string_view playlist, int count);

    /// True when `playlist` holds a track at `position`.
    bool hasTrack(std::string_view playlist, int position) const;

    /// The positions of the current playlist the stream wants to hold: the track being read (the
    /// first one before reading starts) and the one after it; -1 for none (no current playlist, or
    /// one of unknown length, or a single track that follows itself).
    std::array<int, 2> wantedTracks() const;

    /// Makes `playlist` current and goes back to the start of its first track. The playlist need
    /// not have tracks yet: reading starts once they arrive.
    void restart(std::string_view playlist);

    /// True when the current playlist has at least one track to read.
    bool hasAudio() const;

    /// Fills `out` with the next samples and returns how many it wrote: all of them while the
    /// current playlist has a track, none otherwise. Allocates nothing.
    std::size_t read(std::span<std::int16_t> out);

    /// Sample rate of the track being read (the default rate when there is none).
    int sampleRate() const;

    /// The position in the playlist of the track being read, -1 when none.
    int currentTrack() const { return hasAudio() ? _track : -1; }

    /// The next sample of the current track to be read.
    std::size_t position() const { return _position; }

private:
    struct Playlist {
        std::string name;
        std::vector<std::unique_ptr<Synth::MusicLoop>> tracks;  // null where there is none
    };

    Playlist& playlist(std::string_view name);
    const Playlist* current() const;
    Playlist* current();
    int firstLoaded(const Playlist& p) const;
    int nextLoaded(const Playlist& p, int after) const;
    void readFade(Synth::MusicLoop& from, Synth::MusicLoop& into, std::size_t fadeStart, std::span<std::int16_t> out);

    std::vector<Playlist> _playlists;
    std::string _current;
    int _track = -1;
    std::size_t _position = 0;
    std::array<std::int16_t, kCrossfade> _fadeIn{};  // the start of the next track, read into a fade
};

}  // namespace Platform::Audio
