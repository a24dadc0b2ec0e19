// pipfold-bare-window: the smallest SDL2 window with a GLES2 context (made hidden, cleared once, shown),
// the yardstick for the game's start-up, memory and idle figures (see measure-window.sh). With
// `--fps N` it clears and presents N frames a second, the floor of a game that draws every frame. With
// `--draw` every frame also draws one textured, blended quad with one small shader program: the driver's
// fixed cost of compiling and drawing anything at all, beside the clear-only floor.
#include <SDL.h>
#include <SDL_opengles2.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace {

// The GLES2 entry points the quad needs, looked up through SDL (the program links no GL library).
struct Gl {
    void (*Clear)(GLbitfield);
    void (*ClearColor)(GLfloat, GLfloat, GLfloat, GLfloat);
    GLuint (*CreateShader)(GLenum);
    void (*ShaderSource)(GLuint, GLsizei, const GLchar* const*, const GLint*);
    void (*CompileShader)(GLuint);
    GLuint (*CreateProgram)();
    void (*AttachShader)(GLuint, GLuint);
    void (*BindAttribLocation)(GLuint, GLuint, const GLchar*);
    void (*LinkProgram)(GLuint);
    void (*GetProgramiv)(GLuint, GLenum, GLint*);
    void (*UseProgram)(GLuint);
    GLint (*GetUniformLocation)(GLuint, const GLchar*);
    void (*Uniform1i)(GLint, GLint);
    void (*GenTextures)(GLsizei, GLuint*);
    void (*BindTexture)(GLenum, GLuint);
    void (*TexParameteri)(GLenum, GLenum, GLint);
    void (*TexImage2D)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*);
    void (*EnableVertexAttribArray)(GLuint);
    void (*VertexAttribPointer)(GLuint, GLint, GLenum, GLboolean, GLsizei, const void*);
    void (*Enable)(GLenum);
    void (*BlendFunc)(GLenum, GLenum);
    void (*DrawArrays)(GLenum, GLint, GLsizei);

    // Needs a current GL context, so main calls it after creating one. It goes through the whole
    // list even after a miss; one missing entry point makes the result false.
    bool load() {
        bool ok = true;
        // Generic over the slot, so each address is cast to that member's own function type. The
        // reference has to be stripped because decltype of the parameter is a reference.
        auto take = [&ok](auto& slot, const char* name) {
            slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(SDL_GL_GetProcAddress(name));
            ok = ok && slot != nullptr;
        };
        take(Clear, "glClear");
        take(ClearColor, "glClearColor");
        take(CreateShader, "glCreateShader");
        take(ShaderSource, "glShaderSource");
        take(CompileShader, "glCompileShader");
        take(CreateProgram, "glCreateProgram");
        take(AttachShader, "glAttachShader");
        take(BindAttribLocation, "glBindAttribLocation");
        take(LinkProgram, "glLinkProgram");
        take(GetProgramiv, "glGetProgramiv");
        take(UseProgram, "glUseProgram");
        take(GetUniformLocation, "glGetUniformLocation");
        take(Uniform1i, "glUniform1i");
        take(GenTextures, "glGenTextures");
        take(BindTexture, "glBindTexture");
        take(TexParameteri, "glTexParameteri");
        take(TexImage2D, "glTexImage2D");
        take(EnableVertexAttribArray, "glEnableVertexAttribArray");
        take(VertexAttribPointer, "glVertexAttribPointer");
        take(Enable, "glEnable");
        take(BlendFunc, "glBlendFunc");
        take(DrawArrays, "glDrawArrays");
        return ok;
    }
};

// Halving the corners at -1 and 1 makes the quad cover the middle half of the width and of the
// height, a quarter of the window. The same corners map to texture coordinates 0 to 1.
const char* const kVertexShader = R"(
attribute vec2 a_pos;
varying vec2 v_uv;
void main() {
    v_uv = a_pos * 0.5 + 0.5;
    gl_Position = vec4(a_pos * 0.5, 0.0, 1.0);
}
)";
const char* const kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * 0.75;
}
)";

// Makes the program, a small checked texture and the quad's vertices; false when any part is refused.
bool setUpQuad(const Gl& gl) {
    // Compile status is not asked for here: a shader that failed to compile makes the link fail,
    // and setUpQuad checks that.
    auto shader = [&](GLenum type, const char* source) {
        const GLuint s = gl.CreateShader(type);
        gl.ShaderSource(s, 1, &source, nullptr);
        gl.CompileShader(s);
        return s;
    };
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, shader(GL_VERTEX_SHADER, kVertexShader));
    gl.AttachShader(program, shader(GL_FRAGMENT_SHADER, kFragmentShader));
    // Must come before the link to take effect. It fixes a_pos at index 0, which the vertex array
    // calls below rely on.
    gl.BindAttribLocation(program, 0, "a_pos");
    gl.LinkProgram(program);
    GLint linked = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) return false;
    gl.UseProgram(program);
    // Sets a uniform of the program in use, so UseProgram has to come first. The 0 is the texture
    // unit, the one active by default.
    gl.Uniform1i(gl.GetUniformLocation(program, "u_texture"), 0);
    static unsigned char texels[16 * 16 * 4];
    for (int i = 0; i < 16 * 16; ++i) {
        // Squares of 4 x 4 texels: i % 16 / 4 is the square's column and i / 64 its row. Texel 4
        // gives 1 + 0, odd, so 255; texel 68 gives 1 + 1, even, so 96.
        const unsigned char v = ((i % 16) / 4 + (i / 64)) % 2 ? 255 : 96;
        texels[i * 4] = texels[i * 4 + 1] = texels[i * 4 + 2] = v;
        texels[i * 4 + 3] = 192;
    }
    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter expects mipmaps; with only level 0 uploaded, the texture would
    // be incomplete and sample as black.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    static const float quad[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    gl.EnableVertexAttribArray(0);
    // No buffer is bound, so GL keeps this pointer and reads the array at each draw. That is why
    // quad is static: it must outlive this function.
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, quad);
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    return true;
}

// Wall time since the epoch, so the figure can be set against times taken in other processes; mark
// uses the steady clock for spans inside this one.
long long wallMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// With PIPFOLD_STARTUP_TRACE set, the same marks as the game's start-up trace, step by step beside it.
const bool kTracing = std::getenv("PIPFOLD_STARTUP_TRACE") != nullptr;
// Set during static initialisation, before main, so the marks count from there.
const auto kBegan = std::chrono::steady_clock::now();

void mark(const char* what) {
    if (kTracing)
        std::fprintf(stderr, "pipfold-bare-window: %-14s %7.2f ms\n", what,
                     std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kBegan).count());
}

}  // namespace

int main(int argc, char** argv) {
    if (kTracing) std::fprintf(stderr, "pipfold-bare-window: start-up began at %lld us\n", wallMicros());
    int fps = 0;
    bool drawQuad = false;
    for (int i = 1; i < argc; ++i) {
        // A trailing --fps without a number falls through to the usage message and exit code 2.
        // Text that atoi cannot read gives 0, which means no paced loop.
        if (std::strcmp(argv[i], "--fps") == 0 && i + 1 < argc) fps = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--draw") == 0) drawQuad = true;
        else {
            std::fprintf(stderr, "usage: pipfold-bare-window [--fps N] [--draw]\n");
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "pipfold-bare-window: %s\n", SDL_GetError());
        return 1;
    }
    mark("sdl-init");
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    mark("window");
    // A failed window leaves the context null too, so the one check below covers both failures.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    mark("context");
    if (context == nullptr) {
        std::fprintf(stderr, "pipfold-bare-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(1);
    Gl gl{};
    // The entry points are needed even without --draw, since clearing goes through them as well.
    if (!gl.load() || (drawQuad && !setUpQuad(gl))) {
        std::fprintf(stderr, "pipfold-bare-window: the GL context cannot draw the quad\n");
        return 1;
    }
    gl.ClearColor(0.12f, 0.13f, 0.25f, 1.0f);
    auto frame = [&] {
        gl.Clear(GL_COLOR_BUFFER_BIT);
        if (drawQuad) gl.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        SDL_GL_SwapWindow(window);
    };
    // Drawn while the window is still hidden, so that a picture is ready when it is shown.
    frame();
    mark("swap");
    SDL_ShowWindow(window);
    mark("show");
    if (kTracing) std::fprintf(stderr, "pipfold-bare-window: first frame at %lld us\n", wallMicros());
    SDL_Event e;
    bool quit = false;
    if (fps > 0) {
        // Paced by the clock: a virtual display has no vertical blank to wait for.
        const Uint64 period = SDL_GetPerformanceFrequency() / static_cast<Uint64>(fps);
        Uint64 next = SDL_GetPerformanceCounter();
        while (!quit) {
            while (SDL_PollEvent(&e))
                if (e.type == SDL_QUIT) quit = true;
            frame();
            // The deadline moves by a fixed period, not from the time of waking, so small delay
            // errors do not add up.
            next += period;
            const Uint64 now = SDL_GetPerformanceCounter();
            // Ticks become whole milliseconds, rounded down: 5.7 ms left waits 5. A frame that is
            // already late resets the deadline to now, so missed frames are dropped and not made
            // up in a burst.
            if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000 / SDL_GetPerformanceFrequency()));
            else next = now;
        }
    }
    // Without --fps the program sleeps here and redraws only when the window is exposed, which
    // gives the idle figure. After a quit in the paced loop, the first test skips the wait.
    while (!quit && SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT) quit = true;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) frame();
    }
    // The context goes before the window it was made for, and SDL itself last.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
