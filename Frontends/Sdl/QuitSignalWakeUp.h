// Wakes a loop asleep in SDL's event wait when a quit signal comes, by putting a quit event on SDL's queue.
#pragma once

#include <thread>

namespace Frontends::Sdl {

class QuitSignals;

/// While one lives, a quit signal noted by `QuitSignals` also puts an SDL_QUIT on SDL's event queue, so a
/// window that sleeps until its next event ends the game at once (a signal handler may not call SDL).
/// A side thread waits on the signals' pipe and does only that; the game and its quit stay on the main
/// thread. SDL's events must have started before one is made, and it goes before they end.
class QuitSignalWakeUp {
public:
    explicit QuitSignalWakeUp(const QuitSignals& signals);
    ~QuitSignalWakeUp();
    QuitSignalWakeUp(const QuitSignalWakeUp&) = delete;
    QuitSignalWakeUp& operator=(const QuitSignalWakeUp&) = delete;

private:
    void watch(int signalDescriptor);

    int _stop[2] = {-1, -1};
    std::thread _thread;
};

}  // namespace Frontends::Sdl
