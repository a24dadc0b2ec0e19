// libpipfold-count-swaps: preloaded into a program, counts its SDL_GL_SwapWindow calls and prints
// "swaps N" on stderr at SIGUSR1 and at exit (the play benchmark's redraw figures, for any build).
#include <dlfcn.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace {

volatile std::sig_atomic_t swaps = 0;

// Only write(2) in a signal handler: the number is put together by hand.
void write_count() {
    char text[32] = "swaps ";
    char digits[20];
    int n = 0;
    unsigned long v = static_cast<unsigned long>(swaps);
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0 && n < 20);
    int at = 6;
    while (n > 0) text[at++] = digits[--n];
    text[at++] = '\n';
    (void)!write(2, text, static_cast<std::size_t>(at));
}

struct Report {
    Report() {
        std::signal(SIGUSR1, [](int) { write_count(); });
    }
    ~Report() { write_count(); }
} report;

}  // namespace

extern "C" void SDL_GL_SwapWindow(void* window) {
    using Swap = void (*)(void*);
    static const auto next = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    swaps = swaps + 1;
    if (next != nullptr) next(window);
}
