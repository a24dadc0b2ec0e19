// The GL driver's warm-up: a window-less EGL context on a side thread that draws one triangle.
#include "Frontends/Sdl/GlDriverWarmUp.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <SDL_loadso.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace Frontends::Sdl {

namespace {

// The entry points, taken from the library at run time; the declarations of the headers give the types.
struct Egl {
    // Looked up first, because the extension entry point below and all of `Gles` are then found
    // through it.
    decltype(&::eglGetProcAddress) GetProcAddress = nullptr;
    decltype(&::eglQueryString) QueryString = nullptr;
    // This one belongs to an extension, so `warm` asks `GetProcAddress` for it, and only after the
    // client extensions have been checked.
    PFNEGLGETPLATFORMDISPLAYEXTPROC GetPlatformDisplay = nullptr;
    decltype(&::eglInitialize) Initialize = nullptr;
    decltype(&::eglBindAPI) BindAPI = nullptr;
    decltype(&::eglCreateContext) CreateContext = nullptr;
    decltype(&::eglMakeCurrent) MakeCurrent = nullptr;
    decltype(&::eglDestroyContext) DestroyContext = nullptr;
    decltype(&::eglReleaseThread) ReleaseThread = nullptr;
};

// Filled in `warm` once a context is current. `drawOnce` calls these pointers without testing
// them, so it may run only when all of them were found.
struct Gles {
    decltype(&::glGenFramebuffers) GenFramebuffers = nullptr;
    decltype(&::glBindFramebuffer) BindFramebuffer = nullptr;
    decltype(&::glFramebufferTexture2D) FramebufferTexture2D = nullptr;
    decltype(&::glCheckFramebufferStatus) CheckFramebufferStatus = nullptr;
    decltype(&::glDeleteFramebuffers) DeleteFramebuffers = nullptr;
    decltype(&::glGenTextures) GenTextures = nullptr;
    decltype(&::glBindTexture) BindTexture = nullptr;
    decltype(&::glTexImage2D) TexImage2D = nullptr;
    decltype(&::glDeleteTextures) DeleteTextures = nullptr;
    decltype(&::glCreateShader) CreateShader = nullptr;
    decltype(&::glShaderSource) ShaderSource = nullptr;
    decltype(&::glCompileShader) CompileShader = nullptr;
    decltype(&::glDeleteShader) DeleteShader = nullptr;
    decltype(&::glCreateProgram) CreateProgram = nullptr;
    decltype(&::glAttachShader) AttachShader = nullptr;
    decltype(&::glBindAttribLocation) BindAttribLocation = nullptr;
    decltype(&::glLinkProgram) LinkProgram = nullptr;
    decltype(&::glUseProgram) UseProgram = nullptr;
    decltype(&::glDeleteProgram) DeleteProgram = nullptr;
    decltype(&::glEnableVertexAttribArray) EnableVertexAttribArray = nullptr;
    decltype(&::glVertexAttribPointer) VertexAttribPointer = nullptr;
    decltype(&::glEnable) Enable = nullptr;
    decltype(&::glBlendFunc) BlendFunc = nullptr;
    decltype(&::glDrawArrays) DrawArrays = nullptr;
    decltype(&::glFinish) Finish = nullptr;
};

// The type of the field gives `F`, so the untyped address is cast to the header's own signature.
// The result tells whether the name was found, which lets callers chain look-ups with `&&`.
template <typename F>
bool take(void* library, const char* name, F& f) {
    f = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    return f != nullptr;
}

// The same look-up through EGL. EGL may return a non-null address even for a function the driver
// does not support, so success here is no proof of support; that is why the extension lists are
// checked as well.
template <typename F>
bool take(const Egl& egl, const char* name, F& f) {
    f = reinterpret_cast<F>(egl.GetProcAddress(name));
    return f != nullptr;
}

// Matches whole names in a space-separated list, since one extension's name can be the start of
// another's. Looking for "EGL_EXT_platform_base" in "EGL_EXT_platform_base_x" finds it at the
// start, but the character after its 21 letters is '_', so the hit is refused and the search goes
// on behind it. A null list, as EGL gives on an error, has no extensions.
bool hasExtension(const char* list, const char* name) {
    if (list == nullptr) return false;
    const std::size_t length = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length)
        if ((p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0')) return true;
    return false;
}

// A shader in the shape of the renderer's (a few varyings, blending), so the driver's first code
// generation is the kind the first frame needs.
const char* const kVertexShader = R"(
attribute vec2 a_pos;
varying vec4 v_color;
void main() {
    v_color = vec4(a_pos * 0.5 + 0.5, 0.5, 1.0);
    gl_Position = vec4(a_pos, 0.0, 1.0);
}
)";
// GLES2 has no default float precision in fragment shaders, so the precision line is required. The
// varying maps positions from -1..1 to 0..1: at the centre `rg` is (0.5, 0.5), its length about
// 0.71, and the colour is scaled by about 0.06.
const char* const kFragmentShader = R"(
precision mediump float;
varying vec4 v_color;
void main() {
    gl_FragColor = v_color * (1.0 - smoothstep(0.2, 0.8, length(v_color.rg)));
}
)";

// Compiles, links and draws one triangle into a small texture framebuffer, then frees it all.
bool drawOnce(const Gles& gl) {
    // The context has no surface and so no default framebuffer to draw into; a texture of 16 × 16
    // takes its place.
    GLuint texture = 0, framebuffer = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    // The null data pointer reserves the storage without uploading pixels.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl.GenFramebuffers(1, &framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        const GLuint vs = gl.CreateShader(GL_VERTEX_SHADER);
        // With null for the lengths, GL reads each source up to its terminating zero.
        gl.ShaderSource(vs, 1, &kVertexShader, nullptr);
        gl.CompileShader(vs);
        const GLuint fs = gl.CreateShader(GL_FRAGMENT_SHADER);
        gl.ShaderSource(fs, 1, &kFragmentShader, nullptr);
        gl.CompileShader(fs);
        const GLuint program = gl.CreateProgram();
        gl.AttachShader(program, vs);
        gl.AttachShader(program, fs);
        // A bound location takes effect at the next link, so this must come before `LinkProgram`;
        // the vertex array below relies on the position being attribute 0.
        gl.BindAttribLocation(program, 0, "a_pos");
        gl.LinkProgram(program);
        gl.UseProgram(program);
        static const float triangle[] = {-1.0f, -1.0f, 1.0f, -1.0f, 0.0f, 1.0f};
        gl.EnableVertexAttribArray(0);
        // No buffer is bound, so GL reads straight from this array when it draws: two floats per
        // vertex, tightly packed, making three vertices of the six numbers.
        gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, triangle);
        gl.Enable(GL_BLEND);
        gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl.DrawArrays(GL_TRIANGLES, 0, 3);
        // Drivers may put off work until it is needed. Waiting for completion makes the cost fall
        // on this thread, inside the measured time.
        gl.Finish();
        // A program in use is only marked for deletion, so it is released first. Deleting it then
        // detaches the shaders, which lets them go too.
        gl.UseProgram(0);
        gl.DeleteProgram(program);
        gl.DeleteShader(vs);
        gl.DeleteShader(fs);
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.DeleteFramebuffers(1, &framebuffer);
    gl.DeleteTextures(1, &texture);
    // True means the framebuffer was complete, which is the condition for the drawing above to
    // have run.
    return complete;
}

}  // namespace

// Destroying a thread that is still joinable ends the program, and the side thread writes to this
// object's fields, so it has to be joined first.
GlDriverWarmUp::~GlDriverWarmUp() { finish(); }

// A second call before `finish` does nothing; assigning over a joinable thread would end the
// program.
void GlDriverWarmUp::start() {
    if (_thread.joinable()) return;
    _thread = std::thread([this] { run(); });
}

// Runs on the side thread. The two results are plain fields without a lock, so the main thread may
// read them only after the join in `finish`. The time is recorded for a failed warm-up too.
void GlDriverWarmUp::run() {
    const auto began = std::chrono::steady_clock::now();
    _warmed = warm();
    _milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
}

// Goes from the library to a display, then to a context, and then to one drawing, and gives up
// with false at the first step that fails. What was obtained by then stays in `_library`,
// `_display` and `_context`, where `finish` picks it up.
bool GlDriverWarmUp::warm() {
    _library = SDL_LoadObject("libEGL.so.1");
    Egl egl;
    if (_library == nullptr || !take(_library, "eglGetProcAddress", egl.GetProcAddress) ||
        !take(_library, "eglQueryString", egl.QueryString) || !take(_library, "eglInitialize", egl.Initialize) ||
        !take(_library, "eglBindAPI", egl.BindAPI) || !take(_library, "eglCreateContext", egl.CreateContext) ||
        !take(_library, "eglMakeCurrent", egl.MakeCurrent) ||
        !take(_library, "eglDestroyContext", egl.DestroyContext) ||
        !take(_library, "eglReleaseThread", egl.ReleaseThread))
        return false;
    // A display with no window system behind it, and a context with no surface and no configuration.
    const char* clientExtensions = egl.QueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless") ||
        !hasExtension(clientExtensions, "EGL_EXT_platform_base") ||
        !take(egl, "eglGetPlatformDisplayEXT", egl.GetPlatformDisplay))
        return false;
    EGLDisplay display = egl.GetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !egl.Initialize(display, nullptr, nullptr)) return false;
    // Stored only after initialisation succeeded, because `finish` terminates whatever display it
    // finds here.
    _display = display;
    // A display's own extensions can be queried only once it is initialised.
    const char* extensions = egl.QueryString(display, EGL_EXTENSIONS);
    // The bound API is a per-thread setting that decides which kind of context `CreateContext`
    // makes, so it has to be set on this thread and before that call.
    if (!hasExtension(extensions, "EGL_KHR_no_config_context") ||
        !hasExtension(extensions, "EGL_KHR_surfaceless_context") || !egl.BindAPI(EGL_OPENGL_ES_API))
        return false;
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = egl.CreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) return false;
    bool drew = false;
    // Making a context current with no surface for drawing or reading is what
    // EGL_KHR_surfaceless_context permits.
    if (egl.MakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        Gles gl;
        // The chain stops at the first missing function and leaves the later pointers null;
        // `loaded` then keeps `drawOnce` from being called.
        const bool loaded =
            take(egl, "glGenFramebuffers", gl.GenFramebuffers) && take(egl, "glBindFramebuffer", gl.BindFramebuffer) &&
            take(egl, "glFramebufferTexture2D", gl.FramebufferTexture2D) &&
            take(egl, "glCheckFramebufferStatus", gl.CheckFramebufferStatus) &&
            take(egl, "glDeleteFramebuffers", gl.DeleteFramebuffers) && take(egl, "glGenTextures", gl.GenTextures) &&
            take(egl, "glBindTexture", gl.BindTexture) && take(egl, "glTexImage2D", gl.TexImage2D) &&
            take(egl, "glDeleteTextures", gl.DeleteTextures) && take(egl, "glCreateShader", gl.CreateShader) &&
            take(egl, "glShaderSource", gl.ShaderSource) && take(egl, "glCompileShader", gl.CompileShader) &&
            take(egl, "glDeleteShader", gl.DeleteShader) && take(egl, "glCreateProgram", gl.CreateProgram) &&
            take(egl, "glAttachShader", gl.AttachShader) && take(egl, "glBindAttribLocation", gl.BindAttribLocation) &&
            take(egl, "glLinkProgram", gl.LinkProgram) && take(egl, "glUseProgram", gl.UseProgram) &&
            take(egl, "glDeleteProgram", gl.DeleteProgram) &&
            take(egl, "glEnableVertexAttribArray", gl.EnableVertexAttribArray) &&
            take(egl, "glVertexAttribPointer", gl.VertexAttribPointer) && take(egl, "glEnable", gl.Enable) &&
            take(egl, "glBlendFunc", gl.BlendFunc) && take(egl, "glDrawArrays", gl.DrawArrays) &&
            take(egl, "glFinish", gl.Finish);
        drew = loaded && drawOnce(gl);
        // A context that is current on some thread is not destroyed until it is released there, so
        // it is let go here for `finish` to destroy it from another thread.
        egl.MakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    // The context stays until `finish`: while one context lives, the driver keeps its compiler's
    // one-time set-up, which the window's context then finds made instead of making it again.
    _context = context;
    // Drops the state EGL keeps for this thread, which is about to end; the context itself lives
    // on.
    egl.ReleaseThread();
    return drew;
}

// May be called again, as the destructor does after an explicit call: the thread is then no longer
// joinable and the display is null, so the EGL part is skipped.
void GlDriverWarmUp::finish() {
    // The join comes before any field is read, as the side thread may still be writing them.
    if (_thread.joinable()) _thread.join();
    if (_library != nullptr && _display != nullptr) {
        // The table of entry points was local to `warm`, so the two functions needed here are
        // looked up again in the library that was kept.
        auto destroyContext =
            reinterpret_cast<decltype(&::eglDestroyContext)>(SDL_LoadFunction(_library, "eglDestroyContext"));
        // The context is destroyed through its display, so this must come before the display is
        // terminated.
        if (_context != nullptr && destroyContext != nullptr)
            destroyContext(static_cast<EGLDisplay>(_display), static_cast<EGLContext>(_context));
        _context = nullptr;
        if (auto terminate = reinterpret_cast<decltype(&::eglTerminate)>(SDL_LoadFunction(_library, "eglTerminate")))
            terminate(static_cast<EGLDisplay>(_display));
        _display = nullptr;
    }
    // The library stays loaded: the window's GL shares its dispatch layer, and unloading buys nothing.
#ifdef __GLIBC__
    // What the side thread's driver screen and compiler freed stays in that thread's own heap, which
    // nothing on the main thread reuses: given back now, it is no part of the program's later peak.
    malloc_trim(0);
#endif
}

}  // namespace Frontends::Sdl
