// The requests to end the game that come as signals (Ctrl-C, a kill, the terminal closing), taken as a quit.
#include "Frontends/Sdl/QuitSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace Frontends::Sdl {

namespace {

volatile std::sig_atomic_t requestedSignal = 0;
// The pipe's writing end, set before the handlers are and cleared after they are gone.
volatile std::sig_atomic_t wakeWriter = -1;

void NoteQuitRequest(int signal) {
    requestedSignal = signal;
    const int fd = wakeWriter;
    if (fd < 0) return;
    // write() may be called from a handler; it never blocks here (a full pipe wakes its reader already).
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    errno = saved;
}

}  // namespace

QuitSignals::QuitSignals() {
    requestedSignal = 0;
    if (::pipe2(_wake, O_CLOEXEC) == 0) {
        ::fcntl(_wake[1], F_SETFL, ::fcntl(_wake[1], F_GETFL) | O_NONBLOCK);
        wakeWriter = _wake[1];
    } else {
        _wake[0] = _wake[1] = -1;
    }
    struct sigaction action {};
    action.sa_handler = NoteQuitRequest;
    sigemptyset(&action.sa_mask);
    // Restarted calls keep a read or a write of the store whole; the reset lets a second signal through.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (std::size_t i = 0; i < std::size(Signals); ++i) sigaction(Signals[i], &action, &_previous[i]);
}

QuitSignals::~QuitSignals() {
    for (std::size_t i = 0; i < std::size(Signals); ++i) sigaction(Signals[i], &_previous[i], nullptr);
    wakeWriter = -1;
    for (int fd : _wake)
        if (fd >= 0) ::close(fd);
}

int QuitSignals::requested() const { return requestedSignal; }

}  // namespace Frontends::Sdl
