// The desktop audio manager: the game's sound groups and its playlist played through OpenAL Soft.
#pragma once

#include "Platform/AudioManager.h"
#include "Platform/Audio/PlaylistStream.h"
#include "Platform/Synth/PcmBuffer.h"
#include "Platform/Synth/SoundBank.h"
#include "Platform/Synth/SoundBankBuilder.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::OpenAl {

/// Plays sound groups on a small pool of voices and streams the current playlist.
///
/// Sounds arrive after construction (`addClip`, `addTrack`, or from a `Synth::SoundBankBuilder` it
/// tells what it wants); a group asked for before its sounds have arrived plays nothing and is wanted
/// first from then on, and a playlist restarted early starts as soon as its first track arrives. Of the
/// current playlist it wants the track playing and the next one. The frontend calls `update` once per
/// frame to keep the music stream filled. Without an audio device the manager runs silent and wants
/// nothing: every call works and keeps the playlist state, nothing sounds, and one line in the log
/// says so.
class OpenAlAudioManager final : public AudioManager, public Synth::SoundSink {
public:
    /// Voices for sound effects; when all are busy, a new sound takes over the oldest.
    static constexpr int kVoices = 16;
    /// Music is streamed in this many buffers of `kStreamChunk` samples (about 0.75 s in all).
    static constexpr int kStreamBuffers = 4;
    static constexpr std::size_t kStreamChunk = 8192;
    /// Plays of one group closer together than this step through its variations; a longer pause
    /// starts again from the first.
    static constexpr double kVariationRun = 1.0;

    /// Opens the device named `deviceName`, or the system's default one for nullptr.
    explicit OpenAlAudioManager(const char* deviceName = nullptr);
    ~OpenAlAudioManager() override;
    OpenAlAudioManager(const OpenAlAudioManager&) = delete;
    OpenAlAudioManager& operator=(const OpenAlAudioManager&) = delete;

    /// True when a device was opened and sounds are heard.
    bool hasDevice() const { return _device != nullptr; }

    /// Adds `pcm` as one more variation of `group`; variations play in the order they were added.
    void addClip(std::string_view group, const Synth::PcmBuffer& pcm);

    /// Puts `pcm` at `position` (from 0) of `playlist`.
    void addTrack(std::string_view playlist, int position, Synth::PcmBuffer pcm);

    /// Tells the music stream how many tracks `playlist` has (see `PlaylistStream::setTrackCount`).
    void setTrackCount(std::string_view playlist, int count) { _stream.setTrackCount(playlist, count); }

    bool wants(const Synth::SoundItem& item) const override;
    bool isUrgent(const Synth::SoundItem& item) const override;
    /// Adds one made item of the sound bank: a clip of its group or a track of its playlist.
    void add(const Synth::SoundItem& item, Synth::PcmBuffer pcm) override;

    /// Advances the manager's clock and keeps the music stream filled. Allocates nothing.
    void update(float deltaSeconds);

    /// The variation (from 0) that playing `group` now would start; -1 for a group without clips.
    int nextVariation(std::string_view group) const;

    /// The music stream, for tests and diagnostics (which track is playing, and where).
    const Audio::PlaylistStream& stream() const { return _stream; }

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

private:
    struct Device;
    struct Group {
        std::string name;
        std::vector<unsigned> buffers;
        int offered = 0;      // clips handed over, taken or not
        bool missed = false;  // asked for before it had a clip
        int nextVariation = 0;
        double lastPlayedAt = -1e9;
    };
    struct Voice {
        unsigned source = 0;
        int group = -1;
        std::uint64_t started = 0;  // when it started, counted in plays
    };

    int findGroup(std::string_view name) const;
    int groupFor(std::string_view name);
    void clearMusicSource();
    void feedMusic();

    std::unique_ptr<Device> _device;
    std::vector<Group> _groups;
    std::array<Voice, kVoices> _voices{};
    unsigned _music = 0;
    std::array<unsigned, kStreamBuffers> _freeBuffers{};
    int _freeCount = 0;
    std::array<std::int16_t, kStreamChunk> _chunk{};
    Audio::PlaylistStream _stream;
    PlaylistState _state = PlaylistState::STOPPED;
    std::string _playlist;
    double _now = 0.0;
    std::uint64_t _playCount = 0;
};

}  // namespace Platform::OpenAl
