// Glyphs rasterised on first use into a signed-distance atlas (stb_truetype), and text laid out with them.
#include "Render/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>

namespace Render {

// Turns a font's outlines into signed-distance pictures packed in one shared atlas, and text into
// quads that point at them. A load must succeed first: it sets the metrics that every later step
// divides by. After that, layout walks UTF-8 text and asks a cache for each glyph, and a miss
// draws the picture, packs it into the atlas and stores the result. Drawing only reads the font,
// while packing changes the atlas, the shelf position and the cache, so drawing can be spread over
// threads and packing cannot. Lengths are in cap heights, so 1.0 is the height of the font's H.
struct Font::Info {
    stbtt_fontinfo font;
};

struct Font::DrawnGlyph {
    struct FreeSdf {
        void operator()(unsigned char* p) const { stbtt_FreeSDF(p, nullptr); }
    };
    float advance = 0.0f;
    std::unique_ptr<unsigned char, FreeSdf> sdf;  // none for a glyph with no picture (a space)
    int w = 0, h = 0, xoff = 0, yoff = 0;
};

namespace {

// Stands in for malformed UTF-8, so bad bytes still yield a codepoint and decoding goes on.
constexpr std::uint32_t kReplacement = 0xFFFD;

bool isDigit(std::uint32_t cp) { return cp >= '0' && cp <= '9'; }

}  // namespace

// Decodes one codepoint and moves `i` past it; `i` must be below text.size() on entry. At least
// one byte is consumed, so loops over a string end. For example 0xC3 0xA9 gives 3 from the first
// byte, then (3 << 6) | 0x29 = 0xE9.
std::uint32_t nextCodepoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char first = byte(i++);
    if (first < 0x80) return first;
    int extra = 0;
    std::uint32_t cp = 0;
    if ((first & 0xE0) == 0xC0) {
        extra = 1;
        cp = first & 0x1F;
    } else if ((first & 0xF0) == 0xE0) {
        extra = 2;
        cp = first & 0x0F;
    } else if ((first & 0xF8) == 0xF0) {
        extra = 3;
        cp = first & 0x07;
    } else return kReplacement;
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks a sequence is not consumed: the next call reads it as a start of
        // its own, so a cut-off sequence does not swallow the character after it.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return kReplacement;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

// The atlas starts zeroed. calloc reports failure with null rather than an exception, hence the
// check.
Font::Font() : _atlas(static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 1))) {
    if (_atlas == nullptr) throw std::bad_alloc();
}
// Defined here because destroying the owned Info needs its complete type.
Font::~Font() = default;

void Font::FreeBytes::operator()(std::uint8_t* p) const { std::free(p); }

bool Font::loadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the font file " + path;
        return false;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!loadBytes(std::move(bytes), error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Replaces the current font. The old one is dropped before the new bytes are checked, so after a
// failure no font is loaded, and measure and layout return 0.
bool Font::loadBytes(std::vector<unsigned char> bytes, std::string& error) {
    _info.reset();
    _glyphs.clear();
    // Only the shelves written so far hold anything; the rows below them were never touched.
    std::memset(_atlas.get(), 0, static_cast<std::size_t>(usedRows()) * kAtlasSize);
    _shelfX = _shelfY = _shelfHeight = 0;
    _full = false;
    // The whole atlas counts as changed, because the old font's pictures were just wiped.
    _dirtyFirst = 0;
    _dirtyLast = kAtlasSize;
    // stb_truetype keeps a pointer into this data instead of copying it, so the bytes are stored
    // in the member before the font is initialised and must stay there unchanged while it is in
    // use.
    _bytes = std::move(bytes);
    auto info = std::make_unique<Info>();
    const int offset = _bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(_bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info->font, _bytes.data(), offset)) {
        error = "not a TrueType font";
        return false;
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info->font, &ascent, &descent, &lineGap);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Without a usable H, the cap height is estimated from the ascent: an ascent of 1000 gives 700
    // units.
    _capUnits = stbtt_GetCodepointBox(&info->font, 'H', &x0, &y0, &x1, &y1) && y1 > y0
                    ? static_cast<float>(y1 - y0)
                    : static_cast<float>(ascent) * 0.7f;
    if (_capUnits <= 0.0f) {
        error = "the font has no usable metrics";
        return false;
    }
    _scale = kCapPixels / _capUnits;
    // The descent is negative below the baseline, so subtracting it adds: ascent 1500, descent
    // -500, gap 0 and a cap height of 1000 give 2.0.
    _lineHeight = static_cast<float>(ascent - descent + lineGap) / _capUnits;
    // Set only once the metrics have passed, so a non-null _info also means that _capUnits is
    // above zero.
    _info = std::move(info);
    _digitAdvance = 0.0f;
    for (std::uint32_t d = '0'; d <= '9'; ++d) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&_info->font, static_cast<int>(d), &advance, &bearing);
        _digitAdvance = std::max(_digitAdvance, static_cast<float>(advance) / _capUnits);
    }
    // Every digit takes the widest one's cell, so counts do not jitter; the font's own side bearings
    // then leave the figures loosely spaced, so the cells are drawn a little closer.
    _digitAdvance *= kDigitTracking;
    return true;
}

// Changes no member, which lets rasteriseAhead run it for several glyphs at once.
Font::DrawnGlyph Font::draw(std::uint32_t codepoint) const {
    DrawnGlyph drawn;
    int index = stbtt_FindGlyphIndex(&_info->font, static_cast<int>(codepoint));
    // Index 0 means the font lacks the character, so a question mark is shown instead.
    if (index == 0 && codepoint != '?') index = stbtt_FindGlyphIndex(&_info->font, '?');
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&_info->font, index, &advance, &bearing);
    drawn.advance = static_cast<float>(advance) / _capUnits;
    if (stbtt_IsGlyphEmpty(&_info->font, index)) return drawn;
    drawn.sdf.reset(stbtt_GetGlyphSDF(&_info->font, _scale, index, kPadding, 128, kPixelDistScale, &drawn.w, &drawn.h,
                                      &drawn.xoff, &drawn.yoff));
    return drawn;
}

// Copies a drawn glyph into the atlas and fills in `g`. The advance is set first, so a glyph that
// finds no room still takes its width in the text.
bool Font::place(DrawnGlyph& drawn, Glyph& g) {
    g.advance = drawn.advance;
    if (drawn.sdf == nullptr) return true;
    const int w = drawn.w, h = drawn.h;
    // Shelf packing: glyphs fill a row left to right; a glyph that does not fit starts a new row.
    if (_shelfX + w + 1 > kAtlasSize) {
        _shelfX = 0;
        _shelfY += _shelfHeight + 1;
        _shelfHeight = 0;
    }
    if (w + 1 > kAtlasSize || _shelfY + h + 1 > kAtlasSize) {
        // Stays set until the next load, so later glyphs are no longer drawn, even ones small
        // enough to fit.
        _full = true;
        return false;
    }
    for (int row = 0; row < h; ++row)
        std::memcpy(
            _atlas.get() + static_cast<std::size_t>(_shelfY + row) * kAtlasSize + static_cast<std::size_t>(_shelfX),
            drawn.sdf.get() + static_cast<std::size_t>(row) * static_cast<std::size_t>(w), static_cast<std::size_t>(w));

    const float toCap = 1.0f / kCapPixels;
    g.visible = true;
    // stb's offsets run downwards from the baseline and the layout's y runs up, so the signs flip
    // and top and bottom swap. With yoff -40 and h 44, the glyph spans from 4 pixels below the
    // baseline to 40 above.
    g.min = {static_cast<float>(drawn.xoff) * toCap, -static_cast<float>(drawn.yoff + h) * toCap};
    g.max = {static_cast<float>(drawn.xoff + w) * toCap, -static_cast<float>(drawn.yoff) * toCap};
    const float size = static_cast<float>(kAtlasSize);
    g.uv0 = {static_cast<float>(_shelfX) / size, static_cast<float>(_shelfY) / size};
    g.uv1 = {static_cast<float>(_shelfX + w) / size, static_cast<float>(_shelfY + h) / size};
    // The changed rows grow to take in this glyph; the last row is exclusive.
    _dirtyFirst = std::min(_dirtyFirst, _shelfY);
    _dirtyLast = std::max(_dirtyLast, _shelfY + h);
    _shelfX += w + 1;
    _shelfHeight = std::max(_shelfHeight, h);
    return true;
}

const Font::Glyph& Font::keep(std::uint32_t codepoint, DrawnGlyph& drawn) {
    Glyph g;
    // A full atlas keeps the glyph's advance (the text keeps its width) and leaves the picture out.
    if (!_full) place(drawn, g);
    else {
        int index = stbtt_FindGlyphIndex(&_info->font, static_cast<int>(codepoint));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&_info->font, index, &advance, &bearing);
        g.advance = static_cast<float>(advance) / _capUnits;
    }
    // Glyphs without a picture are cached too, so they are not tried again.
    return _glyphs.emplace(codepoint, g).first->second;
}

const Font::Glyph& Font::glyph(std::uint32_t codepoint) {
    auto it = _glyphs.find(codepoint);
    if (it != _glyphs.end()) return it->second;
    DrawnGlyph drawn = _full ? DrawnGlyph{} : draw(codepoint);
    return keep(codepoint, drawn);
}

void Font::rasteriseAhead(std::string_view text, const ParallelFor& drawInParallel) {
    if (!isLoaded()) return;
    std::vector<std::uint32_t> wanted;
    for (char c : text) {
        const std::uint32_t codepoint = static_cast<unsigned char>(c);
        if (!_glyphs.contains(codepoint) && std::find(wanted.begin(), wanted.end(), codepoint) == wanted.end())
            wanted.push_back(codepoint);
    }
    // One slot per glyph, allocated up front, so parallel calls write to separate elements and
    // need no lock.
    std::vector<DrawnGlyph> drawn(wanted.size());
    const auto drawOne = [&](std::size_t i) {
        if (!_full) drawn[i] = draw(wanted[i]);
    };
    if (drawInParallel) drawInParallel(wanted.size(), drawOne);
    else
        for (std::size_t i = 0; i < wanted.size(); ++i) drawOne(i);
    // Packing runs one by one in the order of `wanted`, so the atlas does not depend on which
    // drawing finished first. It needs every drawing to be done by now.
    for (std::size_t i = 0; i < wanted.size(); ++i) keep(wanted[i], drawn[i]);
}

float Font::kerning(std::uint32_t a, std::uint32_t b) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&_info->font, static_cast<int>(a), static_cast<int>(b))) /
           _capUnits;
}

// Measures up to the first newline. It must advance exactly as layout does, since layout aligns
// each line by this width.
float Font::measure(std::string_view line) {
    if (!_info) return 0.0f;
    float x = 0.0f;
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < line.size();) {
        const std::uint32_t cp = nextCodepoint(line, i);
        if (cp == '\n') break;
        if (isDigit(cp)) x += _digitAdvance;
        else {
            // Kerning is skipped next to a digit, as it would shift the fixed digit cells.
            if (previous != 0 && !isDigit(previous)) x += kerning(previous, cp);
            x += glyph(cp).advance;
        }
        previous = cp;
    }
    return x;
}

// Replaces `out` with one quad per visible glyph and returns the widest line's width. The first
// baseline is at y = 0 and later lines go down from it.
float Font::layout(std::string_view text, float align, std::vector<PlacedGlyph>& out) {
    out.clear();
    if (!_info) return 0.0f;
    float widest = 0.0f;
    int lineIndex = 0;
    std::size_t lineStart = 0;
    // The `<=` lets an empty last line through: "a\n" runs twice, then lineStart is 3, past the
    // size of 2.
    while (lineStart <= text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        const float width = measure(line);
        widest = std::max(widest, width);
        // `align` is the part of the line left of x = 0: for a width of 4, 0 starts at 0, 0.5 at
        // -2 and 1 at -4.
        float x = -align * width;
        const float y = -static_cast<float>(lineIndex) * _lineHeight;
        std::uint32_t previous = 0;
        for (std::size_t i = 0; i < line.size();) {
            const std::uint32_t cp = nextCodepoint(line, i);
            const bool digit = isDigit(cp);
            if (!digit && previous != 0 && !isDigit(previous)) x += kerning(previous, cp);
            const Glyph& g = glyph(cp);
            const float advance = digit ? _digitAdvance : g.advance;
            // Centres the digit in its cell: a cell of 0.6 and an advance of 0.4 shift it by 0.1.
            // A digit wider than the cell gets a negative shift and overhangs both sides equally.
            const float shift = digit ? (_digitAdvance - g.advance) * 0.5f : 0.0f;
            if (g.visible)
                out.push_back({{x + shift + g.min.x, y + g.min.y}, {x + shift + g.max.x, y + g.max.y}, g.uv0, g.uv1});
            x += advance;
            previous = cp;
        }
        ++lineIndex;
        lineStart = lineEnd + 1;
    }
    return widest;
}

}  // namespace Render
