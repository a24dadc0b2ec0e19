// The desktop start-up's trace: with PIPFOLD_STARTUP_TRACE set, each step's time on stderr for the measuring script.
#include "Frontends/Sdl/StartupTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace Frontends::Sdl {

namespace {

// The system clock can be adjusted while the program runs, so these values serve for comparison
// across processes, while `mark` measures on the steady clock.
long long wallMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// The steady clock's zero point is arbitrary: only the difference of two results means anything.
double SteadySeconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// Only the variable's presence counts, so setting it to "0" still turns the trace on.
StartupTrace::StartupTrace() : _enabled(std::getenv("PIPFOLD_STARTUP_TRACE") != nullptr), _began(SteadySeconds()) {
    if (_enabled) std::fprintf(stderr, "pipfold: start-up began at %lld us\n", wallMicros());
}

void StartupTrace::mark(const char* what) const {
    // A difference of 0.0125 s prints as 12.50 ms; labels over 14 characters are not cut, only
    // misaligned.
    if (_enabled) std::fprintf(stderr, "pipfold: %-14s %7.2f ms\n", what, (SteadySeconds() - _began) * 1000.0);
}

void StartupTrace::firstFrame() const {
    if (_enabled) std::fprintf(stderr, "pipfold: first frame at %lld us\n", wallMicros());
}

}  // namespace Frontends::Sdl
