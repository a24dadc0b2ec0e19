// The audio manager's bookkeeping every sound device shares: groups, variations, the voice pool and the playlist.
#pragma once

#include "Platform/Audio/PlaylistStream.h"
#include "Platform/AudioManager.h"
#include "Platform/Synth/PcmBuffer.h"
#include "Platform/Synth/SoundBank.h"
#include "Platform/Synth/SoundBankBuilder.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Audio {

/// Plays sound groups on a small pool of voices and streams the current playlist; a subclass says how a
/// clip is held and a voice sounded on its device.
///
/// Sounds arrive after construction (`addClip`, `addTrack`, or from a `Synth::SoundBankBuilder` it
/// tells what it wants); a group asked for before its sounds have arrived plays nothing and is wanted
/// first from then on, and a playlist restarted early starts as soon as its first track arrives. Of the
/// current playlist it wants the track playing and the next one. The frontend calls `update` once per
/// frame to keep the music stream filled. Without an audio device the manager runs silent and wants
/// nothing: every call works and keeps the playlist state, nothing sounds, and nothing is held.
class PooledAudioManager : public AudioManager, public Synth::SoundSink {
public:
    /// Voices for sound effects; when all are busy, a new sound takes over the oldest.
    static constexpr int kVoices = 16;
    /// Plays of one group closer together than this step through its variations; a longer pause
    /// starts again from the first.
    static constexpr double kVariationRun = 1.0;

    /// True when the device opened and sounds are heard.
    virtual bool hasDevice() const = 0;

    /// Adds `pcm` as one more variation of `group`; variations play in the order they were added.
    void addClip(std::string_view group, Synth::PcmBuffer pcm);

    /// Puts `pcm` at `position` (from 0) of `playlist`.
    void addTrack(std::string_view playlist, int position, Synth::PcmBuffer pcm);

    /// Tells the music stream how many tracks `playlist` has (see `PlaylistStream::setTrackCount`).
    void setTrackCount(std::string_view playlist, int count) { _stream.setTrackCount(playlist, count); }

    bool wants(const Synth::SoundItem& item) const override;
    bool isUrgent(const Synth::SoundItem& item) const override;
    /// Adds one made item of the sound bank: a clip of its group or a track of its playlist.
    void add(const Synth::SoundItem& item, Synth::PcmBuffer pcm) override;
    /// Puts a track of the sound bank, made as it is read, in its playlist.
    void addTrack(const Synth::SoundItem& item, std::unique_ptr<Synth::MusicLoop> track) override;

    /// Advances the manager's clock and keeps the music stream filled. Allocates nothing.
    void update(float deltaSeconds);
    /// Seconds from now until `update` should feed the music again, so that it never runs dry:
    /// Engine::kNeverDue while no music plays or the stream has nothing to give (a track that arrives
    /// is fed at once).
    double secondsUntilDue() const;

    /// The variation (from 0) that playing `group` now would start; -1 for a group without clips.
    int nextVariation(std::string_view group) const;

    /// The music stream, for tests and diagnostics (which track is playing, and where).
    const PlaylistStream& stream() const { return _stream; }

    void playSoundGroup(std::string_view group) override;
    void stopSoundGroup(std::string_view group) override;
    bool isSoundGroupPlaying(std::string_view group) const override;
    void restartPlaylist(std::string_view playlist) override;
    void pausePlaylist(std::string_view playlist) override;
    void pausePlaylist() override;
    void unpausePlaylist(std::string_view playlist) override;
    void stopPlaylist() override;
    PlaylistState playlistState() const override { return _state; }
    std::string currentPlaylist() const override { return _playlist; }

protected:
    // The device's side. Each is called only while `hasDevice()` holds; voices are 0..kVoices-1.

    /// Takes `pcm` for the device (the device may keep it, or copy it and let it go) and returns its
    /// handle (from 0), or -1 when it cannot.
    virtual int holdClip(Synth::PcmBuffer pcm) = 0;
    /// Starts `clip` on `voice`, in place of whatever the voice was playing.
    virtual void startVoice(int voice, int clip) = 0;
    virtual void stopVoice(int voice) = 0;
    virtual bool isVoiceSounding(int voice) const = 0;
    /// Drops the music the device has queued, so that it starts from what is read next.
    virtual void clearMusic() = 0;
    virtual void pauseMusic() = 0;
    /// Goes on with the music queued before `pauseMusic`.
    virtual void resumeMusic() = 0;
    /// Queues what the device has room for from `stream`, while the playlist plays. Allocates nothing.
    virtual void feedMusic(PlaylistStream& stream) = 0;
    /// Seconds until the music the device holds is down to half of what it can hold (0 once it is, or
    /// when it holds none), while the playlist plays.
    virtual double secondsUntilMusicWanted() const = 0;

private:
    struct Group {
        std::string name;
        std::vector<int> clips;
        int offered = 0;      // clips handed over, taken or not
        bool missed = false;  // asked for before it had a clip
        int nextVariation = 0;
        double lastPlayedAt = -1e9;
    };
    struct Voice {
        int group = -1;
        std::uint64_t started = 0;  // when it started, counted in plays
    };

    int findGroup(std::string_view name) const;
    int groupFor(std::string_view name);
    void clearMusicIfOpen();
    void feedMusicIfPlaying();

    std::vector<Group> _groups;
    std::array<Voice, kVoices> _voices{};
    PlaylistStream _stream;
    PlaylistState _state = PlaylistState::STOPPED;
    std::string _playlist;
    double _now = 0.0;
    std::uint64_t _playCount = 0;
};

}  // namespace Platform::Audio
