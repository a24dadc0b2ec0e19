// The requests to end the game that come as signals (Ctrl-C, a kill, the terminal closing), taken as a quit.
#pragma once

#include <csignal>
#include <iterator>

namespace Frontends::Sdl {

/// While one lives, SIGINT, SIGTERM and SIGHUP no longer end the process on the spot: the handler
/// only notes which signal came (all a signal handler may safely do, on whatever thread it runs),
/// and the frame loop, which polls `requested`, ends the game through its normal quit, so the game
/// saves and the process exits with 0. Each handler runs once and then gives way to the default
/// action, so a second signal of the same kind still ends a game that does not get to quit.
/// The handler also writes a byte to a pipe (`wakeDescriptor`), so that a loop asleep until its next
/// event can be woken (see QuitSignalWakeUp). The previous handlers come back when it goes. One at a time.
class QuitSignals {
public:
    /// The signals taken as a quit.
    static constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP};

    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    /// The signal that asked the game to quit, or 0 while none has.
    int requested() const;
    /// A descriptor that becomes readable once a quit signal was noted; -1 when no pipe could be made.
    int wakeDescriptor() const { return _wake[0]; }

private:
    struct sigaction _previous[std::size(Signals)];
    int _wake[2] = {-1, -1};
};

}  // namespace Frontends::Sdl
