// pipfold-bare-window: the smallest SDL2 window with a GLES2 context (made hidden, cleared once, shown),
// the yardstick for the game's start-up, memory and idle figures (see measure-window.sh). With
// `--fps N` it clears and presents N frames a second, the floor of a game that draws every frame.
#include <SDL.h>
#include <SDL_opengles2.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const int fps = argc == 3 && std::strcmp(argv[1], "--fps") == 0 ? std::atoi(argv[2]) : 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "pipfold-bare-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        std::fprintf(stderr, "pipfold-bare-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(1);
    auto clear = reinterpret_cast<void (*)(GLbitfield)>(SDL_GL_GetProcAddress("glClear"));
    auto clearColor =
        reinterpret_cast<void (*)(GLfloat, GLfloat, GLfloat, GLfloat)>(SDL_GL_GetProcAddress("glClearColor"));
    clearColor(0.12f, 0.13f, 0.25f, 1.0f);
    clear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    SDL_ShowWindow(window);
    if (std::getenv("PIPFOLD_STARTUP_TRACE") != nullptr) {
        const auto us =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        std::fprintf(stderr, "pipfold-bare-window: first frame at %lld us\n", static_cast<long long>(us));
    }
    SDL_Event e;
    bool quit = false;
    if (fps > 0) {
        // Paced by the clock: a virtual display has no vertical blank to wait for.
        const Uint64 period = SDL_GetPerformanceFrequency() / static_cast<Uint64>(fps);
        Uint64 next = SDL_GetPerformanceCounter();
        while (!quit) {
            while (SDL_PollEvent(&e))
                if (e.type == SDL_QUIT) quit = true;
            clear(GL_COLOR_BUFFER_BIT);
            SDL_GL_SwapWindow(window);
            next += period;
            const Uint64 now = SDL_GetPerformanceCounter();
            if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000 / SDL_GetPerformanceFrequency()));
            else next = now;
        }
    }
    while (!quit && SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT) quit = true;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            clear(GL_COLOR_BUFFER_BIT);
            SDL_GL_SwapWindow(window);
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
