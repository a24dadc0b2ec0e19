// The GLES2 / WebGL1 backend: draws a draw list with a few small signed-distance shaders and the glyph atlas.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Render/DrawList.h"
#include "Render/Gl.h"

namespace Render {

class Font;

/// Owns the GL objects of the renderer in the context that was current at `init`; call everything with
/// that context current. Boxes, the rarer curved shapes, glyphs and plain fills each have their own small
/// shader (a software GL pays for every branch of a shader that does all of them); a frame is one draw
/// call per run of shapes of one shader.
class GlRenderer {
public:
    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Loads the entry points and makes the shader, buffers and atlas texture; false with a one-line reason.
    bool init(GlLoader loader, std::string& error);
    bool isReady() const { return _ready; }

    /// Draws `list` into the current framebuffer (the whole `list.width` × `list.height`), uploading the
    /// font's changed atlas rows first (`font` may be null when the list holds no glyphs).
    void draw(const DrawList& list, Font* font);

    /// Waits until GL has finished every command given so far (for measuring a frame's whole cost).
    void finish();

    /// Reads the current framebuffer as top-down RGBA rows (`width` × `height` × 4 bytes).
    bool readPixels(int width, int height, std::vector<std::uint8_t>& rgba);

    /// The GL renderer's name ("llvmpipe ...", for logs and reports).
    std::string rendererName() const;

private:
    void destroy();
    bool compile(std::string& error);
    void uploadAtlas(Font& font);
    void drawRange(const DrawList& list, std::size_t first, std::size_t last);
    void useProgram(int program, int width, int height);

    static constexpr int kPrograms = 4;
    struct Program {
        unsigned id = 0;
        int screen = -1;
        int width = 0, height = 0;  // the frame size last given to u_screen
    };

    Gl _gl;
    bool _ready = false;
    Program _programs[kPrograms];
    int _current = -1;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    unsigned _atlas = 0;
    std::vector<float> _vertices;
    std::size_t _bufferBytes = 0;
    bool _atlasAllocated = false;
};

}  // namespace Render
