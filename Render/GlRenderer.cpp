// The GLES2 backend: small signed-distance shaders by kind of shape, the glyph atlas, batched quads.
#include "Render/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "Render/Font.h"

namespace Render {

namespace {

// Quads per draw call: 16-bit indices address at most 65536 vertices.
constexpr std::size_t kQuadsPerBatch = 16000;
constexpr int kFloatsPerVertex = 16;  // pos 2, local 2, colour 4, shape 4, extra 4
// The glyph atlas texture's first height: a game's glyphs fit in a few shelves.
constexpr int kFirstAtlasRows = 128;

const char* const kVertexShader = R"(
attribute vec2 a_pos;
attribute vec2 a_local;
attribute vec4 a_color;
attribute vec4 a_shape;
attribute vec4 a_extra;
uniform vec2 u_screen;
varying vec2 v_local;
varying vec4 v_color;
varying vec4 v_shape;
varying vec4 v_extra;
void main() {
    v_local = a_local;
    v_color = a_color;
    v_shape = a_shape;
    v_extra = a_extra;
    gl_Position = vec4(a_pos.x / u_screen.x * 2.0 - 1.0, 1.0 - a_pos.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

// Every shape is a distance in pixels from its edge (negative inside); the edge ramp is `soft` pixels
// wide, so edges are anti-aliased at any size without derivatives (not every WebGL1 device has them).
// The shaders share one header and one ending; each type adds only its own distance function.
const char* const kFragmentHead = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_atlas;
varying vec2 v_local;
varying vec4 v_color;
varying vec4 v_shape;
varying vec4 v_extra;
vec4 shade(float d) {
    float soft = v_extra.y;
    float coverage = 1.0 - smoothstep(-0.5 * soft, 0.5 * soft, d);
    return vec4(v_color.rgb, 1.0) * (v_color.a * coverage);
}
)";

// The programs, by what they draw: boxes are most of every frame; arcs, stars and triangles are few and
// small, so they share one program; fills (the background, backdrops) cover the most pixels and need no
// distance at all. Each program costs the first frame a compilation (and, under a software GL, a code
// generation at its first draw), so there are as few as the shapes allow.
enum ProgramIndex { BOX_PROGRAM = 0, CURVE_PROGRAM = 1, GLYPH_PROGRAM = 2, FILL_PROGRAM = 3, COPY_PROGRAM = 4 };

int programFor(ShapeType type) {
    switch (type) {
        case ShapeType::BOX: return BOX_PROGRAM;
        case ShapeType::FILL: return FILL_PROGRAM;
        case ShapeType::ARC:
        case ShapeType::STAR:
        case ShapeType::TRIANGLE: return CURVE_PROGRAM;
        case ShapeType::GLYPH: return GLYPH_PROGRAM;
    }
    return BOX_PROGRAM;
}

const char* const kFragmentBodies[] = {
    // BOX: a rounded box, or its outline when extra.x holds a thickness.
    R"(
void main() {
    vec2 q = abs(v_local) - v_shape.yz + vec2(v_shape.w);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - v_shape.w;
    if (v_extra.x > 0.0) d = abs(d + v_extra.x * 0.5) - v_extra.x * 0.5;
    gl_FragColor = shade(d);
}
)",
    // ARC (1): clockwise from the shape's up over v_shape.w radians, with round ends.
    // STAR (2): five points, outer radius v_shape.y, inner ratio v_shape.z, rounding v_shape.w.
    // TRIANGLE (3): tip up at (0, b), base corners at (+-a, -b), rounded by c.
    R"(
float arc(vec2 p) {
    float angle = atan(p.x, p.y);
    if (angle < 0.0) angle += 6.2831853;
    if (angle <= v_shape.w) return abs(length(p) - v_shape.y) - v_shape.z;
    vec2 e0 = vec2(0.0, v_shape.y);
    vec2 e1 = v_shape.y * vec2(sin(v_shape.w), cos(v_shape.w));
    return min(length(p - e0), length(p - e1)) - v_shape.z;
}
float star(vec2 p) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-0.809016994375, -0.587785252292);
    float r = v_shape.y;
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = v_shape.z * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y) - v_shape.w;
}
float triangle(vec2 p) {
    vec2 p0 = vec2(0.0, v_shape.z), p1 = vec2(-v_shape.y, -v_shape.z), p2 = vec2(v_shape.y, -v_shape.z);
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d2 = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                      vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                  vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d2.x) * sign(d2.y) - v_shape.w;
}
void main() {
    float kind = v_shape.x;
    float d = kind < 1.5 ? arc(v_local) : (kind < 2.5 ? star(v_local) : triangle(v_local));
    gl_FragColor = shade(d);
}
)",
    // GLYPH: the atlas holds the distance (0.5 on the edge); v_shape.y turns it into pixels; v_shape.w
    // grows the glyph and v_extra.x outlines it, as for boxes. Reading the same inputs as the box and
    // curve shaders lets a software GL set all three up with one generated function (one less code
    // generation before the first frame).
    R"(
void main() {
    float d = (v_shape.z - texture2D(u_atlas, v_local).a) * v_shape.y - v_shape.w;
    if (v_extra.x > 0.0) d = abs(d + v_extra.x * 0.5) - v_extra.x * 0.5;
    gl_FragColor = shade(d);
}
)",
    // FILL: every pixel of the quad in its colour, premultiplied when the vertices are made. (Mesa's
    // software fast path for plain rectangles reads a swizzled product in a fill's shader wrongly, so the
    // shader only passes the colour on.)
    R"(
void main() {
    gl_FragColor = v_color;
}
)",
};

// COPY: a kept texture's pixels as they are (the quad's texture coordinates fall on texel centres). It has
// shaders of its own, as small as a copy can be: a software GL recognises such a textured rectangle and
// copies it without running a shader per pixel.
const char* const kCopyVertexShader = R"(
attribute vec2 a_pos;
attribute vec2 a_local;
uniform vec2 u_screen;
varying vec2 v_local;
void main() {
    v_local = a_local;
    gl_Position = vec4(a_pos.x / u_screen.x * 2.0 - 1.0, 1.0 - a_pos.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";
const char* const kCopyFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_atlas;
varying vec2 v_local;
void main() {
    gl_FragColor = texture2D(u_atlas, v_local);
}
)";

enum Attribute { POS = 0, LOCAL = 1, COLOR = 2, SHAPE = 3, EXTRA = 4 };

}  // namespace

GlRenderer::~GlRenderer() { destroy(); }

void GlRenderer::release() {
    destroy();
    _gl = Gl{};
}

void GlRenderer::destroyKept() {
    if (_gl.DeleteFramebuffers == nullptr) return;
    if (_frameBuffer) _gl.DeleteFramebuffers(1, &_frameBuffer);
    if (_frameTexture) _gl.DeleteTextures(1, &_frameTexture);
    _frameBuffer = _frameTexture = 0;
    _keptWidth = _keptHeight = 0;
}

void GlRenderer::destroy() {
    if (_gl.DeleteProgram == nullptr) return;
    destroyKept();
    _keptFailed = false;
    for (Program& p : _programs) {
        if (p.id) _gl.DeleteProgram(p.id);
        p = Program{};
    }
    if (_vertexBuffer) _gl.DeleteBuffers(1, &_vertexBuffer);
    if (_indexBuffer) _gl.DeleteBuffers(1, &_indexBuffer);
    if (_atlas) _gl.DeleteTextures(1, &_atlas);
    _vertexBuffer = _indexBuffer = _atlas = 0;
    _ready = false;
    _current = -1;
}

bool GlRenderer::compile(std::string& error) {
    auto shader = [&](GLenum type, const char* const* sources, int count) -> GLuint {
        const GLuint s = _gl.CreateShader(type);
        _gl.ShaderSource(s, count, sources, nullptr);
        _gl.CompileShader(s);
        GLint ok = 0;
        _gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            _gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
            error = std::string(type == GL_VERTEX_SHADER ? "the vertex" : "a fragment") +
                    " shader does not compile: " + log;
            _gl.DeleteShader(s);
            return 0;
        }
        return s;
    };
    const GLuint shapesVs = shader(GL_VERTEX_SHADER, &kVertexShader, 1);
    if (!shapesVs) return false;
    const GLuint copyVs = shader(GL_VERTEX_SHADER, &kCopyVertexShader, 1);
    if (!copyVs) {
        _gl.DeleteShader(shapesVs);
        return false;
    }
    auto deleteVertexShaders = [&] {
        _gl.DeleteShader(shapesVs);
        _gl.DeleteShader(copyVs);
    };
    for (int type = 0; type < kPrograms; ++type) {
        const bool copy = type == COPY_PROGRAM;
        const char* sources[] = {copy ? kCopyFragmentShader : kFragmentHead, copy ? "" : kFragmentBodies[type]};
        const GLuint fs = shader(GL_FRAGMENT_SHADER, sources, 2);
        if (!fs) {
            deleteVertexShaders();
            return false;
        }
        Program& p = _programs[type];
        p.id = _gl.CreateProgram();
        _gl.AttachShader(p.id, copy ? copyVs : shapesVs);
        _gl.AttachShader(p.id, fs);
        _gl.BindAttribLocation(p.id, POS, "a_pos");
        _gl.BindAttribLocation(p.id, LOCAL, "a_local");
        _gl.BindAttribLocation(p.id, COLOR, "a_color");
        _gl.BindAttribLocation(p.id, SHAPE, "a_shape");
        _gl.BindAttribLocation(p.id, EXTRA, "a_extra");
        _gl.LinkProgram(p.id);
        _gl.DeleteShader(fs);
        GLint linked = 0;
        _gl.GetProgramiv(p.id, GL_LINK_STATUS, &linked);
        if (!linked) {
            char log[1024] = {};
            _gl.GetProgramInfoLog(p.id, sizeof log, nullptr, log);
            error = std::string("a shader program does not link: ") + log;
            deleteVertexShaders();
            return false;
        }
        p.screen = _gl.GetUniformLocation(p.id, "u_screen");
        _gl.UseProgram(p.id);
        const GLint atlas = _gl.GetUniformLocation(p.id, "u_atlas");
        if (atlas >= 0) _gl.Uniform1i(atlas, 0);
    }
    deleteVertexShaders();
    _current = -1;
    return true;
}

bool GlRenderer::init(GlLoader loader, std::string& error) {
    destroy();
    std::string missing;
    if (!_gl.load(loader, missing)) {
        error = "the GL context lacks " + missing;
        return false;
    }
    if (!compile(error)) {
        destroy();
        return false;
    }

    // Every quad uses the same six indices shifted by four, so the index buffer is made once.
    std::vector<GLushort> indices(kQuadsPerBatch * 6);
    for (std::size_t q = 0; q < kQuadsPerBatch; ++q) {
        const auto v = static_cast<GLushort>(q * 4);
        const GLushort quad[6] = {v,
                                  static_cast<GLushort>(v + 1),
                                  static_cast<GLushort>(v + 2),
                                  static_cast<GLushort>(v + 2),
                                  static_cast<GLushort>(v + 1),
                                  static_cast<GLushort>(v + 3)};
        std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    _gl.GenBuffers(1, &_indexBuffer);
    _gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    _gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                   GL_STATIC_DRAW);
    _gl.GenBuffers(1, &_vertexBuffer);
    _bufferBytes = 0;

    _atlas = makeTexture(GL_LINEAR);
    _atlasRows = 0;
    _atlasScaleV = 1.0f;
    // Where the window's picture goes: not always framebuffer 0 (some platforms give the window another).
    _screenFramebuffer = 0;
    _gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &_screenFramebuffer);
    if (_gl.GetError() != GL_NO_ERROR) {
        error = "the GL context refused the renderer's buffers";
        destroy();
        return false;
    }
    _ready = true;
    return true;
}

unsigned GlRenderer::makeTexture(int filter) {
    GLuint texture = 0;
    _gl.GenTextures(1, &texture);
    _gl.BindTexture(GL_TEXTURE_2D, texture);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

std::string GlRenderer::rendererName() const {
    if (_gl.GetString == nullptr) return "";
    const auto* name = reinterpret_cast<const char*>(_gl.GetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(_gl.GetString(GL_VERSION));
    return std::string(name ? name : "?") + " (" + (version ? version : "?") + ")";
}

void GlRenderer::uploadAtlas(Font& font) {
    _gl.ActiveTexture(GL_TEXTURE0);
    _gl.BindTexture(GL_TEXTURE_2D, _atlas);
    _gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int size = Font::kAtlasSize;
    // The texture holds only the top rows of the atlas that glyphs reach (a few shelves of it in a game),
    // as many as a power of two, so that the glyphs' v coordinates scale exactly and sample the very
    // texels they would in the whole atlas. It grows, uploaded whole, when a glyph reaches past it.
    int rows = _atlasRows > 0 ? _atlasRows : kFirstAtlasRows;
    while (rows < font.usedRows()) rows *= 2;
    rows = std::min(rows, size);
    if (rows != _atlasRows) {
        _gl.TexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, size, rows, 0, GL_ALPHA, GL_UNSIGNED_BYTE, font.atlasPixels());
        _atlasRows = rows;
        _atlasScaleV = static_cast<float>(size) / static_cast<float>(rows);
    } else if (font.dirtyFirstRow() < std::min(font.dirtyLastRow(), rows)) {
        const int first = font.dirtyFirstRow();
        _gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, first, size, std::min(font.dirtyLastRow(), rows) - first, GL_ALPHA,
                          GL_UNSIGNED_BYTE,
                          font.atlasPixels() + static_cast<std::size_t>(first) * static_cast<std::size_t>(size));
    }
    font.markUploaded();
}

void GlRenderer::setUpState(int width, int height, Font* font) {
    _gl.Viewport(0, 0, width, height);
    _gl.Disable(GL_DEPTH_TEST);
    _gl.Disable(GL_CULL_FACE);
    _gl.Enable(GL_BLEND);
    _gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _gl.ClearColor(0.0f, 0.0f, 0.0f, _clearAlpha);
    _gl.Disable(GL_SCISSOR_TEST);
    if (font != nullptr) uploadAtlas(*font);
    else {
        _gl.ActiveTexture(GL_TEXTURE0);
        _gl.BindTexture(GL_TEXTURE_2D, _atlas);
    }
}

void GlRenderer::scissor(PixelRect rect, int frameHeight) {
    // GL counts rows from the bottom.
    _gl.Scissor(rect.x, frameHeight - rect.y - rect.height, rect.width, rect.height);
}

void GlRenderer::draw(const DrawList& list, Font* font) {
    if (!_ready || list.width <= 0 || list.height <= 0) return;
    setUpState(list.width, list.height, font);
    _gl.Clear(GL_COLOR_BUFFER_BIT);
    drawRange(list, 0, list.sceneStart);
    // The scene is clipped to its letterboxed rectangle.
    _gl.Enable(GL_SCISSOR_TEST);
    scissor(list.scene, list.height);
    drawRange(list, list.sceneStart, list.shapes.size());
    _gl.Disable(GL_SCISSOR_TEST);
}

bool GlRenderer::keepFrames(int width, int height) {
    if (!_ready || _keptFailed || width <= 0 || height <= 0) return false;
    if (width == _keptWidth && height == _keptHeight) return true;
    destroyKept();
    _frameTexture = makeTexture(GL_NEAREST);
    _gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    _gl.GenFramebuffers(1, &_frameBuffer);
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _frameBuffer);
    _gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _frameTexture, 0);
    const bool made = _gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    _gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_screenFramebuffer));
    _gl.BindTexture(GL_TEXTURE_2D, _atlas);
    if (!made || _gl.GetError() != GL_NO_ERROR) {
        // Once refused, always refused: the frontend draws whole frames from then on.
        destroyKept();
        _keptFailed = true;
        return false;
    }
    _keptWidth = width;
    _keptHeight = height;
    return true;
}

void GlRenderer::beginKeptFrame(const DrawList& list, Font* font) {
    setUpState(list.width, list.height, font);
    _bounds.resize(list.shapes.size());
    for (std::size_t i = 0; i < list.shapes.size(); ++i) _bounds[i] = list.shapeBounds(i);
}

void GlRenderer::drawRegion(const DrawList& list, PixelRect rect) {
    rect = rect.intersection(list.bounds());
    if (rect.empty()) return;
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _frameBuffer);
    _gl.Enable(GL_SCISSOR_TEST);
    scissor(rect, list.height);
    _gl.Clear(GL_COLOR_BUFFER_BIT);
    // Only the shapes that reach the rectangle, in list order: the background's part unclipped, the
    // scene's clipped to the scene as in a whole frame.
    auto gather = [&](std::size_t first, std::size_t last) {
        _indices.clear();
        for (std::size_t i = first; i < last; ++i)
            if (_bounds[i].intersects(rect)) _indices.push_back(static_cast<std::uint32_t>(i));
    };
    gather(0, list.sceneStart);
    drawShapes(list, _indices);
    const PixelRect sceneRect = rect.intersection(list.scene);
    if (!sceneRect.empty()) {
        scissor(sceneRect, list.height);
        gather(list.sceneStart, list.shapes.size());
        drawShapes(list, _indices);
    }
    _gl.Disable(GL_SCISSOR_TEST);
}

void GlRenderer::present(const std::vector<PixelRect>* rects) {
    if (_frameBuffer == 0) return;
    _gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_screenFramebuffer));
    _gl.Disable(GL_SCISSOR_TEST);
    const PixelRect whole{0, 0, _keptWidth, _keptHeight};
    if (rects == nullptr) copyTexture(_frameTexture, whole, _keptWidth, _keptHeight);
    else
        for (const PixelRect& rect : *rects)
            copyTexture(_frameTexture, rect.intersection(whole), _keptWidth, _keptHeight);
}

bool GlRenderer::screenShowsKeptFrame() {
    if (_frameBuffer == 0) return false;
    // Strip by strip, so that the check needs little memory of its own.
    constexpr int kStripRows = 32;
    const std::size_t rowBytes = static_cast<std::size_t>(_keptWidth) * 4;
    std::vector<std::uint8_t> screen(rowBytes * kStripRows), kept(rowBytes * kStripRows);
    _gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    bool same = true;
    for (int y = 0; same && y < _keptHeight; y += kStripRows) {
        const int rows = std::min(kStripRows, _keptHeight - y);
        _gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_screenFramebuffer));
        _gl.ReadPixels(0, y, _keptWidth, rows, GL_RGBA, GL_UNSIGNED_BYTE, screen.data());
        _gl.BindFramebuffer(GL_FRAMEBUFFER, _frameBuffer);
        _gl.ReadPixels(0, y, _keptWidth, rows, GL_RGBA, GL_UNSIGNED_BYTE, kept.data());
        // Colours only: a window's framebuffer may have no alpha of its own.
        const std::size_t bytes = rowBytes * static_cast<std::size_t>(rows);
        for (std::size_t i = 0; same && i < bytes; i += 4)
            same = screen[i] == kept[i] && screen[i + 1] == kept[i + 1] && screen[i + 2] == kept[i + 2];
    }
    _gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_screenFramebuffer));
    return same && _gl.GetError() == GL_NO_ERROR;
}

void GlRenderer::copyTexture(unsigned texture, PixelRect rect, int width, int height) {
    // One quad over `rect` whose texture coordinates are the same pixels of the texture (rows counted
    // from the bottom, as GL stores them), drawn without blending.
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float x0 = static_cast<float>(rect.x), x1 = static_cast<float>(rect.x + rect.width);
    const float y0 = static_cast<float>(rect.y), y1 = static_cast<float>(rect.y + rect.height);
    _vertices.assign(4 * kFloatsPerVertex, 0.0f);
    const float corners[4][4] = {{x0, y0, x0 / w, 1.0f - y0 / h},
                                 {x1, y0, x1 / w, 1.0f - y0 / h},
                                 {x0, y1, x0 / w, 1.0f - y1 / h},
                                 {x1, y1, x1 / w, 1.0f - y1 / h}};
    for (int k = 0; k < 4; ++k) std::copy(corners[k], corners[k] + 4, _vertices.begin() + k * kFloatsPerVertex);
    uploadVertices();
    _gl.BindTexture(GL_TEXTURE_2D, texture);
    useProgram(COPY_PROGRAM, width, height);
    _gl.Disable(GL_BLEND);
    _gl.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    _gl.Enable(GL_BLEND);
    _gl.BindTexture(GL_TEXTURE_2D, _atlas);
}

void GlRenderer::drawRange(const DrawList& list, std::size_t first, std::size_t last) {
    _indices.clear();
    for (std::size_t i = first; i < last; ++i) _indices.push_back(static_cast<std::uint32_t>(i));
    drawShapes(list, _indices);
}

void GlRenderer::uploadVertices() {
    _gl.BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const std::size_t bytes = _vertices.size() * sizeof(float);
    if (bytes > _bufferBytes) {
        _bufferBytes = std::max(bytes, _bufferBytes * 2);
        _gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_bufferBytes), nullptr, GL_STREAM_DRAW);
    }
    _gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());
    _gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    auto attribute = [&](GLuint index, GLint size, int offsetFloats) {
        _gl.EnableVertexAttribArray(index);
        _gl.VertexAttribPointer(
            index, size, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offsetFloats) * sizeof(float)));
    };
    attribute(POS, 2, 0);
    attribute(LOCAL, 2, 2);
    attribute(COLOR, 4, 4);
    attribute(SHAPE, 4, 8);
    attribute(EXTRA, 4, 12);
}

void GlRenderer::drawShapes(const DrawList& list, const std::vector<std::uint32_t>& indices) {
    for (std::size_t begin = 0; begin < indices.size(); begin += kQuadsPerBatch) {
        const std::size_t end = std::min(indices.size(), begin + kQuadsPerBatch);
        _vertices.clear();
        _vertices.reserve((end - begin) * 4 * kFloatsPerVertex);
        for (std::size_t n = begin; n < end; ++n) {
            const Primitive& p = list.shapes[indices[n]];
            const bool glyph = p.type == ShapeType::GLYPH;
            // Room for the soft edge outside the shape, so the ramp is never cut by the quad.
            const Engine::Vector2 quad = quadHalf(p);
            const float hx = quad.x, hy = quad.y;
            const float ax = p.axisX.x, ay = p.axisX.y;
            const float upx = ay, upy = -ax;  // the shape's up on screen
            const bool fill = p.type == ShapeType::FILL;
            // A fill is drawn as a box a pixel larger than its quad, so every pixel of the quad is inside.
            const float extra[4] = {fill ? 0.0f : p.d, std::max(p.soft, 0.001f), 0.0f, 0.0f};
            const float shape[4] = {static_cast<float>(static_cast<int>(p.type)), fill ? hx + 1.0f : p.a,
                                    fill ? hy + 1.0f : p.b, fill ? 0.0f : p.c};
            // Corners in the order top-left, top-right, bottom-left, bottom-right (y up in the shape).
            const float cx[4] = {-1.0f, 1.0f, -1.0f, 1.0f};
            const float cy[4] = {1.0f, 1.0f, -1.0f, -1.0f};
            for (int k = 0; k < 4; ++k) {
                const float lx = cx[k] * hx, ly = cy[k] * hy;
                _vertices.push_back(p.centre.x + ax * lx + upx * ly);
                _vertices.push_back(p.centre.y + ay * lx + upy * ly);
                if (glyph) {
                    _vertices.push_back(cx[k] < 0.0f ? p.uv0.x : p.uv1.x);
                    _vertices.push_back((cy[k] > 0.0f ? p.uv0.y : p.uv1.y) * _atlasScaleV);
                } else {
                    _vertices.push_back(lx);
                    _vertices.push_back(ly);
                }
                const Engine::Color& c = cy[k] > 0.0f ? p.top : p.bottom;
                if (fill) _vertices.insert(_vertices.end(), {c.r * c.a, c.g * c.a, c.b * c.a, c.a});
                else _vertices.insert(_vertices.end(), {c.r, c.g, c.b, c.a});
                _vertices.insert(_vertices.end(), shape, shape + 4);
                _vertices.insert(_vertices.end(), extra, extra + 4);
            }
        }
        uploadVertices();
        // One draw call per run of shapes of one program, in list order.
        auto programAt = [&](std::size_t n) { return programFor(list.shapes[indices[n]].type); };
        for (std::size_t run = begin; run < end;) {
            const int program = programAt(run);
            std::size_t runEnd = run + 1;
            while (runEnd < end && programAt(runEnd) == program) ++runEnd;
            useProgram(program, list.width, list.height);
            // An opaque fill replaces what is under it, so it skips the blend's read of the frame.
            bool opaque = program == FILL_PROGRAM;
            for (std::size_t n = run; opaque && n < runEnd; ++n) {
                const Primitive& p = list.shapes[indices[n]];
                opaque = p.top.a >= 1.0f && p.bottom.a >= 1.0f;
            }
            if (opaque) _gl.Disable(GL_BLEND);
            _gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>((runEnd - run) * 6), GL_UNSIGNED_SHORT,
                             reinterpret_cast<const void*>((run - begin) * 6 * sizeof(GLushort)));
            if (opaque) _gl.Enable(GL_BLEND);
            run = runEnd;
        }
    }
}

void GlRenderer::useProgram(int program, int width, int height) {
    Program& p = _programs[program < 0 || program >= kPrograms ? 0 : program];
    if (_current != program) {
        _gl.UseProgram(p.id);
        _current = program;
    }
    if (p.width != width || p.height != height) {
        _gl.Uniform2f(p.screen, static_cast<float>(width), static_cast<float>(height));
        p.width = width;
        p.height = height;
    }
}

void GlRenderer::finish() {
    if (_ready) _gl.Finish();
}

bool GlRenderer::readPixels(int width, int height, std::vector<std::uint8_t>& rgba) {
    if (!_ready || width <= 0 || height <= 0) return false;
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height));
    _gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    _gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (_gl.GetError() != GL_NO_ERROR) return false;
    rgba.resize(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * rowBytes),
                    rowBytes, rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * rowBytes));
    return true;
}

bool GlRenderer::drawToPixels(const DrawList& list, std::vector<std::uint8_t>& rgba) {
    if (!_ready || list.width <= 0 || list.height <= 0) return false;
    const GLuint texture = makeTexture(GL_NEAREST);
    _gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, list.width, list.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    GLuint framebuffer = 0;
    _gl.GenFramebuffers(1, &framebuffer);
    _gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    _gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    bool drawn = _gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (drawn) {
        _clearAlpha = 0.0f;
        draw(list, nullptr);
        _clearAlpha = 1.0f;
        drawn = readPixels(list.width, list.height, rgba);
    }
    _gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_screenFramebuffer));
    _gl.DeleteFramebuffers(1, &framebuffer);
    _gl.DeleteTextures(1, &texture);
    _gl.BindTexture(GL_TEXTURE_2D, _atlas);
    return drawn && _gl.GetError() == GL_NO_ERROR;
}

}  // namespace Render
