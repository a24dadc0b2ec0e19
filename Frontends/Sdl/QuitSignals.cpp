// The requests to end the game that come as signals (Ctrl-C, a kill, the terminal closing), taken as a quit.
#include "Frontends/Sdl/QuitSignals.h"

namespace Frontends::Sdl {

namespace {

volatile std::sig_atomic_t requestedSignal = 0;

void NoteQuitRequest(int signal) { requestedSignal = signal; }

}  // namespace

QuitSignals::QuitSignals() {
    requestedSignal = 0;
    struct sigaction action {};
    action.sa_handler = NoteQuitRequest;
    sigemptyset(&action.sa_mask);
    // Restarted calls keep a read or a write of the store whole; the reset lets a second signal through.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (std::size_t i = 0; i < std::size(Signals); ++i) sigaction(Signals[i], &action, &_previous[i]);
}

QuitSignals::~QuitSignals() {
    for (std::size_t i = 0; i < std::size(Signals); ++i) sigaction(Signals[i], &_previous[i], nullptr);
}

int QuitSignals::requested() const { return requestedSignal; }

}  // namespace Frontends::Sdl
