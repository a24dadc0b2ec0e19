// Loading the GLES2 entry points through the context's loader.
#include "Render/Gl.h"

namespace Render {

namespace {

// Fills the table of GL function pointers by asking the context's loader for each one by name.
// Gl::load clears the caller's string and then runs loadOne once per entry point. loadOne casts
// the result to the slot's own pointer type and notes the name only while the string is empty, so
// the first absent name is the one reported.
template <typename Fn>
bool loadOne(GlLoader loader, Fn& slot, const char* name, std::string& missing) {
    slot = reinterpret_cast<Fn>(loader(name));
    if (slot == nullptr && missing.empty()) missing = name;
    return slot != nullptr;
}

}  // namespace

// A null loader leaves the slots untouched; otherwise each listed slot is overwritten, so after a
// false return some may be set and others null.
bool Gl::load(GlLoader loader, std::string& missing) {
    missing.clear();
    if (loader == nullptr) {
        missing = "the GL loader";
        return false;
    }
    bool ok = true;
// The call stands left of && so it still runs once ok is false; the other order would skip every
// slot after the first failure. PIPFOLD_GL(Clear) fills Clear from "glClear".
#define PIPFOLD_GL(name) ok = loadOne(loader, name, "gl" #name, missing) && ok
    PIPFOLD_GL(ActiveTexture);
    PIPFOLD_GL(AttachShader);
    PIPFOLD_GL(BindAttribLocation);
    PIPFOLD_GL(BindBuffer);
    PIPFOLD_GL(BindFramebuffer);
    PIPFOLD_GL(BindTexture);
    PIPFOLD_GL(BlendFunc);
    PIPFOLD_GL(BufferData);
    PIPFOLD_GL(BufferSubData);
    PIPFOLD_GL(CheckFramebufferStatus);
    PIPFOLD_GL(Clear);
    PIPFOLD_GL(ClearColor);
    PIPFOLD_GL(CompileShader);
    PIPFOLD_GL(CreateProgram);
    PIPFOLD_GL(CreateShader);
    PIPFOLD_GL(DeleteBuffers);
    PIPFOLD_GL(DeleteFramebuffers);
    PIPFOLD_GL(DeleteProgram);
    PIPFOLD_GL(DeleteShader);
    PIPFOLD_GL(DeleteTextures);
    PIPFOLD_GL(Disable);
    PIPFOLD_GL(DrawElements);
    PIPFOLD_GL(Enable);
    PIPFOLD_GL(EnableVertexAttribArray);
    PIPFOLD_GL(Finish);
    PIPFOLD_GL(FramebufferTexture2D);
    PIPFOLD_GL(GenBuffers);
    PIPFOLD_GL(GenFramebuffers);
    PIPFOLD_GL(GenTextures);
    PIPFOLD_GL(GetError);
    PIPFOLD_GL(GetIntegerv);
    PIPFOLD_GL(GetProgramInfoLog);
    PIPFOLD_GL(GetProgramiv);
    PIPFOLD_GL(GetShaderInfoLog);
    PIPFOLD_GL(GetShaderiv);
    PIPFOLD_GL(GetString);
    PIPFOLD_GL(GetUniformLocation);
    PIPFOLD_GL(LinkProgram);
    PIPFOLD_GL(PixelStorei);
    PIPFOLD_GL(ReadPixels);
    PIPFOLD_GL(Scissor);
    PIPFOLD_GL(ShaderSource);
    PIPFOLD_GL(TexImage2D);
    PIPFOLD_GL(TexParameteri);
    PIPFOLD_GL(TexSubImage2D);
    PIPFOLD_GL(Uniform1i);
    PIPFOLD_GL(Uniform2f);
    PIPFOLD_GL(UseProgram);
    PIPFOLD_GL(VertexAttribPointer);
    PIPFOLD_GL(Viewport);
#undef PIPFOLD_GL
    return ok;
}

}  // namespace Render
