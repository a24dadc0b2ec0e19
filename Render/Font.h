// A TrueType font rasterised on demand into a signed-distance glyph atlas, with text measuring and layout.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/Math.h"

namespace Render {

/// One laid-out glyph: its quad in text units (origin on the first line's baseline at the pen's start, y up)
/// and its atlas rectangle.
struct PlacedGlyph {
    Engine::Vector2 min, max;  ///< bottom-left and top-right corners, in cap-height units
    Engine::Vector2 uv0, uv1;  ///< atlas corners (top-left, bottom-right)
};

/// Glyphs are rasterised as signed distance fields when first used (so starting costs only the glyphs of
/// the first frame) into one square atlas that the backend uploads when it changed. Text is measured in
/// cap heights: a size of 1 makes capital letters one unit tall, whatever the font. Digits are set on a
/// common advance (tabular figures), so a counting score never jitters.
class Font {
public:
    /// Side of the atlas in pixels.
    static constexpr int kAtlasSize = 1024;
    /// Height in atlas pixels that a capital letter is rasterised at.
    static constexpr float kCapPixels = 34.0f;
    /// Distance-field spread around each glyph, in atlas pixels.
    static constexpr int kPadding = 6;
    /// The share of the widest digit's advance that every digit takes.
    static constexpr float kDigitTracking = 0.86f;

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Reads a .ttf file; false with a one-line reason.
    bool loadFile(const std::string& path, std::string& error);
    /// Takes the bytes of a .ttf file; false with a one-line reason.
    bool loadBytes(std::vector<unsigned char> bytes, std::string& error);
    bool isLoaded() const { return _info != nullptr; }
    /// Calls draw(0) .. draw(count - 1) once each, in any order and on any threads, and returns when all
    /// are done.
    using ParallelFor = std::function<void(std::size_t count, const std::function<void(std::size_t)>& draw)>;
    /// Rasterises the glyphs of the ASCII `text` now rather than on first use (a frontend does this on
    /// another thread while the window is made; the font is not touched by anyone else meanwhile). The
    /// distance fields, nearly all the time it takes, are drawn through `drawInParallel` when one is
    /// given (each reads only the loaded font); they are packed into the atlas in the text's order, so
    /// the atlas comes out the same however they were drawn.
    void rasteriseAhead(std::string_view text, const ParallelFor& drawInParallel = {});

    /// Lays out UTF-8 `text` (lines split at '\n') at a cap height of 1; returns the widest line's width.
    /// Each line is placed by `align`: 0 starts at x = 0, 0.5 is centred on 0, 1 ends at 0. Line i's
    /// baseline is at y = -i * lineHeight(). Glyphs that the atlas cannot take are left out.
    float layout(std::string_view text, float align, std::vector<PlacedGlyph>& out);
    /// Width of one line of text at a cap height of 1.
    float measure(std::string_view line);
    /// Distance between baselines, in cap heights.
    float lineHeight() const { return _lineHeight; }

    /// Pixels of the atlas (one byte each, 128 on a glyph's edge, more inside), kAtlasSize rows of kAtlasSize.
    const std::uint8_t* atlasPixels() const { return _atlas.get(); }
    /// The rows from the atlas's top that glyphs reach so far (every row below them is clear).
    int usedRows() const { return std::min(_shelfY + _shelfHeight, kAtlasSize); }
    /// The rows of the atlas changed since the last `markUploaded` ([first, last), empty when none).
    int dirtyFirstRow() const { return _dirtyFirst; }
    int dirtyLastRow() const { return _dirtyLast; }
    void markUploaded() {
        _dirtyFirst = kAtlasSize;
        _dirtyLast = 0;
    }
    /// How many atlas pixels one unit of the stored distance (0..1) spans: for the shader's edge.
    static constexpr float distanceRange() { return 255.0f / kPixelDistScale; }
    /// Glyphs rasterised so far.
    int glyphCount() const { return static_cast<int>(_glyphs.size()); }

private:
    static constexpr float kPixelDistScale = 128.0f / kPadding;

    struct Glyph {
        bool visible = false;  // has a picture in the atlas (a space has none)
        float advance = 0.0f;  // cap heights
        Engine::Vector2 min, max;
        Engine::Vector2 uv0, uv1;
    };

    // A glyph's distance field, drawn but not yet packed into the atlas.
    struct DrawnGlyph;

    const Glyph& glyph(std::uint32_t codepoint);
    // Reads only the loaded font: safe on several threads at once.
    DrawnGlyph draw(std::uint32_t codepoint) const;
    // Packs a drawn glyph into the atlas (once the atlas is full, keeps only its advance) and keeps it.
    const Glyph& keep(std::uint32_t codepoint, DrawnGlyph& drawn);
    bool place(DrawnGlyph& drawn, Glyph& g);
    float kerning(std::uint32_t a, std::uint32_t b) const;

    std::vector<unsigned char> _bytes;
    struct Info;
    std::unique_ptr<Info> _info;
    float _scale = 0.0f;     // atlas pixels per font unit
    float _capUnits = 1.0f;  // font units per cap height
    float _lineHeight = 1.4f;
    float _digitAdvance = 0.6f;
    std::unordered_map<std::uint32_t, Glyph> _glyphs;
    // The atlas is taken zeroed from the system (calloc) and only its used rows are ever written, so the
    // rows no glyph has reached yet cost no memory: a few shelves of the megabyte are ever touched.
    struct FreeBytes {
        void operator()(std::uint8_t* p) const;
    };
    std::unique_ptr<std::uint8_t[], FreeBytes> _atlas;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
    bool _full = false;
    int _dirtyFirst = kAtlasSize, _dirtyLast = 0;
};

/// Decodes the next UTF-8 code point of `text` at `i` (advancing it); malformed bytes read as U+FFFD.
std::uint32_t nextCodepoint(std::string_view text, std::size_t& i);

}  // namespace Render
