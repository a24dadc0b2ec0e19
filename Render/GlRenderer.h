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
///
/// Frames can also be kept: the picture lives in a texture of its own (an RGBA framebuffer object, as
/// WebGL1 has), parts of it are drawn again where they changed, and the whole is copied to the window's
/// framebuffer to be shown.
class GlRenderer {
public:
    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Loads the entry points and makes the shader, buffers and atlas texture; false with a one-line reason.
    bool init(GlLoader loader, std::string& error);
    bool isReady() const { return _ready; }
    /// Deletes the GL objects while their context is still current and forgets the context's entry
    /// points: call it before the context goes, as nothing may call into GL after that (the destructor
    /// of a renderer released this way touches no GL).
    void release();

    /// Draws `list` into the current framebuffer (the whole `list.width` × `list.height`), uploading the
    /// font's changed atlas rows first (`font` may be null when the list holds no glyphs).
    void draw(const DrawList& list, Font* font);

    /// Makes (or keeps, at the same size) the kept frame's texture for `width` × `height` frames; false
    /// when this context cannot draw into textures (then only `draw` is of use).
    bool keepFrames(int width, int height);
    /// Sets up a frame of `list` in the kept textures: GL state, the font's changed atlas rows, the bounds
    /// of its shapes. Call before `drawRegion`.
    void beginKeptFrame(const DrawList& list, Font* font);
    /// Draws `list` again inside `rect` of the kept frame, over black: every shape that reaches it.
    void drawRegion(const DrawList& list, PixelRect rect);
    /// Copies the kept frame into the framebuffer that was bound at `init` (the window's) for showing:
    /// the whole of it, or only `rects` where that framebuffer still holds the kept frame's last picture.
    void present(const std::vector<PixelRect>* rects = nullptr);
    /// Whether the window's framebuffer shows exactly the kept frame (read back; costly, for a check now
    /// and then of whether presenting leaves the picture in it).
    bool screenShowsKeptFrame();

    /// Waits until GL has finished every command given so far (for measuring a frame's whole cost).
    void finish();

    /// Reads the current framebuffer as top-down RGBA rows (`width` × `height` × 4 bytes).
    bool readPixels(int width, int height, std::vector<std::uint8_t>& rgba);
    /// Draws `list` (with no glyphs) over a transparent background into a texture of its own size and reads
    /// it back as top-down RGBA rows with premultiplied colours, where nothing drawn is (0, 0, 0, 0): a
    /// picture with transparency, such as the icon, whatever alpha the window's framebuffer has. The
    /// window's framebuffer is bound again after; false when this context cannot draw into textures.
    bool drawToPixels(const DrawList& list, std::vector<std::uint8_t>& rgba);

    /// The GL renderer's name ("llvmpipe ...", for logs and reports).
    std::string rendererName() const;

private:
    void destroy();
    bool compile(std::string& error);
    void uploadAtlas(Font& font);
    void setUpState(int width, int height, Font* font);
    void drawRange(const DrawList& list, std::size_t first, std::size_t last);
    void drawShapes(const DrawList& list, const std::vector<std::uint32_t>& indices);
    void scissor(PixelRect rect, int frameHeight);
    void copyTexture(unsigned texture, PixelRect rect, int width, int height);
    void uploadVertices();
    void useProgram(int program, int width, int height);
    void destroyKept();
    unsigned makeTexture(int filter);  // bound, clamped at the edges

    static constexpr int kPrograms = 5;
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
    int _atlasRows = 0;         // the atlas texture's height (0: no storage yet)
    float _atlasScaleV = 1.0f;  // the font's atlas height over the texture's, for glyphs' v coordinates

    // The kept frame's texture and framebuffer, and the window's framebuffer.
    int _screenFramebuffer = 0;
    int _keptWidth = 0, _keptHeight = 0;
    unsigned _frameTexture = 0, _frameBuffer = 0;
    bool _keptFailed = false;
    float _clearAlpha = 1.0f;             // the screen is opaque; drawToPixels clears to transparent
    std::vector<PixelRect> _bounds;       // the kept frame's shapes' bounds, from beginKeptFrame
    std::vector<std::uint32_t> _indices;  // the shapes of one draw
};

}  // namespace Render
