// A loop of music read a window at a time, round and round: a sound held whole, or a track made as
// it is read.
#pragma once

#include "Platform/Synth/PcmBuffer.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

namespace Platform::Synth {

/// Music that goes round a loop for as long as it is read. Getting it ready may take many bounded
/// pieces of work (`prepare`), so that it can be done between frames; once ready, reading and going
/// back to the start allocate nothing.
class MusicLoop {
public:
    virtual ~MusicLoop() = default;
    /// Does the next bounded piece of getting ready; true once the loop can be read.
    virtual bool prepare() = 0;
    virtual int sampleRate() const = 0;
    /// Samples in one turn of the loop.
    virtual std::size_t length() const = 0;
    /// The next sample to be read, from 0 to `length() - 1`.
    virtual std::size_t position() const = 0;
    /// Fills `out` with the next samples, going on from the end to the start.
    virtual void read(std::span<std::int16_t> out) = 0;
    /// Goes back to the loop's first sample, as it sounds the first time it is read.
    virtual void rewind() = 0;
};

/// A sound held whole, read over and over.
class HeldLoop final : public MusicLoop {
public:
    explicit HeldLoop(PcmBuffer pcm) : _pcm(std::move(pcm)) {}
    bool prepare() override { return true; }
    int sampleRate() const override { return _pcm.sampleRate; }
    std::size_t length() const override { return _pcm.samples.size(); }
    std::size_t position() const override { return _at; }
    void read(std::span<std::int16_t> out) override;
    void rewind() override { _at = 0; }

private:
    PcmBuffer _pcm;
    std::size_t _at = 0;
};

}  // namespace Platform::Synth
