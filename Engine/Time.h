// Game time as the frontend pushes it in: the current frame's length, the sum of all frames and the frame count.
#pragma once

#include <cstdint>
#include <limits>

namespace Engine {

/// The answer of a `secondsUntilDue` when nothing will come due by time alone (only input, or another
/// part of the game acting in a frame, can change it).
inline constexpr double kNeverDue = std::numeric_limits<double>::infinity();

/// Clock of one application; written only by Application::step.
struct Time {
    /// Seconds of the current frame (the argument of the last step).
    float deltaTime = 0.0f;
    /// Seconds of game time: the sum of all step arguments so far.
    double time = 0.0;
    /// Number of steps begun so far (1 during the first step).
    std::int64_t frameCount = 0;
};

}  // namespace Engine
