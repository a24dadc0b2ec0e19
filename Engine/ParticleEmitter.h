// A burst of simple particles (confetti, sparks) on a node: plain data the renderer draws from elapsed time and seed.
#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Math.h"

namespace Engine {

/// Emits `rate` particles a second for `duration` seconds after play(); each lives `lifetime` seconds. The
/// renderer derives every particle from (seed, index, elapsed), so a frame is drawn the same way every time.
class ParticleEmitter : public Component {
public:
    /// Starts emitting from now (restarts if already playing); a new seed varies the pattern.
    void play(std::uint32_t seed = 1) {
        _playing = true;
        _elapsed = 0.0f;
        _seed = seed;
    }
    /// Stops emitting and hides the particles.
    void stop() {
        _playing = false;
        _elapsed = 0.0f;
    }
    /// Whether particles are still visible.
    bool isPlaying() const { return _playing; }
    /// Seconds since play().
    float elapsed() const { return _elapsed; }
    std::uint32_t seed() const { return _seed; }

    float duration() const { return _duration; }
    void setDuration(float s) { _duration = s; }
    float rate() const { return _rate; }
    void setRate(float perSecond) { _rate = perSecond; }
    float lifetime() const { return _lifetime; }
    void setLifetime(float s) { _lifetime = s; }
    /// Area particles start in, centred on the node (world units).
    Vector2 area() const { return _area; }
    void setArea(Vector2 a) { _area = a; }
    /// Start velocity (units per second) and the random spread added to it.
    Vector2 velocity() const { return _velocity; }
    void setVelocity(Vector2 v) { _velocity = v; }
    Vector2 spread() const { return _spread; }
    void setSpread(Vector2 s) { _spread = s; }
    Vector2 gravity() const { return _gravity; }
    void setGravity(Vector2 g) { _gravity = g; }
    float size() const { return _size; }
    void setSize(float s) { _size = s; }
    /// Colours the particles pick from.
    const std::vector<Color>& colors() const { return _colors; }
    void setColors(std::vector<Color> colors) { _colors = std::move(colors); }

    /// Advances elapsed time; playing ends once the last particle has died.
    void update() override;
    double secondsUntilDue() const override { return _playing ? 0.0 : kNeverDue; }

private:
    bool _playing = false;
    float _elapsed = 0.0f;
    std::uint32_t _seed = 1;
    float _duration = 1.0f;
    float _rate = 60.0f;
    float _lifetime = 2.0f;
    Vector2 _area{8.0f, 0.5f};
    Vector2 _velocity{0.0f, -2.0f};
    Vector2 _spread{1.5f, 1.0f};
    Vector2 _gravity{0.0f, -3.0f};
    float _size = 0.18f;
    std::vector<Color> _colors{Color::white()};
};

}  // namespace Engine
