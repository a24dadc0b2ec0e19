// The desktop start-up's trace: with PIPFOLD_STARTUP_TRACE set, each step's time on stderr for the measuring script.
#pragma once

namespace Frontends::Sdl {

/// Times the steps of the start-up from the moment it is made (a steady clock), and says when the
/// start-up began and when the first frame showed in wall-clock microseconds, which the measuring
/// script compares with the process's own start. Silent unless PIPFOLD_STARTUP_TRACE is set. `mark`
/// may be called from the start-up's side threads.
class StartupTrace {
public:
    /// Reads the environment and, when tracing, says when the start-up began.
    StartupTrace();

    bool enabled() const { return _enabled; }
    /// "pipfold: WHAT  N ms": the milliseconds since the start-up began.
    void mark(const char* what) const;
    /// Says that the first frame is on screen (wall-clock microseconds).
    void firstFrame() const;

private:
    bool _enabled;
    double _began;
};

/// Seconds of a steady clock (the loop's and the trace's time).
double SteadySeconds();

}  // namespace Frontends::Sdl
