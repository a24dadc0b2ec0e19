// Wakes a loop asleep in SDL's event wait when a quit signal comes.
#include "Frontends/Sdl/QuitSignalWakeUp.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "Frontends/Sdl/QuitSignals.h"

namespace Frontends::Sdl {

// Turns a quit signal into an SDL_QUIT event. A side thread sleeps in `poll` on the signals' wake
// descriptor and on a pipe of its own: a byte on the first pushes the event, a byte on the second
// ends the thread. If either descriptor cannot be had, no thread starts and the destructor finds
// nothing to stop.
QuitSignalWakeUp::QuitSignalWakeUp(const QuitSignals& signals) {
    const int signalDescriptor = signals.wakeDescriptor();
    if (signalDescriptor < 0 || ::pipe2(_stop, O_CLOEXEC) != 0) {
        _stop[0] = _stop[1] = -1;
        return;
    }
    _thread = std::thread([this, signalDescriptor] { watch(signalDescriptor); });
}

QuitSignalWakeUp::~QuitSignalWakeUp() {
    if (_thread.joinable()) {
        const char byte = 1;
        // The byte ends the thread's endless wait; the pipe is closed only after the join, when
        // nobody polls it.
        [[maybe_unused]] const ssize_t written = ::write(_stop[1], &byte, 1);
        _thread.join();
    }
    for (int fd : _stop)
        if (fd >= 0) ::close(fd);
}

void QuitSignalWakeUp::watch(int signalDescriptor) {
    pollfd wanted[2] = {{signalDescriptor, POLLIN, 0}, {_stop[0], POLLIN, 0}};
    for (;;) {
        if (::poll(wanted, 2, -1) < 0) {
            if (errno == EINTR) continue;  // the signal itself, caught on this thread
            return;
        }
        // Checked first, so stopping wins over a signal that arrived together with it.
        if (wanted[1].revents != 0) return;
        if (wanted[0].revents & POLLIN) {
            char bytes[16];
            // Takes up to 16 waiting bytes at once, so signals in quick succession can share one
            // quit event.
            if (::read(signalDescriptor, bytes, sizeof bytes) <= 0) return;
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        } else if (wanted[0].revents != 0) {
            return;  // the pipe went away
        }
    }
}

}  // namespace Frontends::Sdl
