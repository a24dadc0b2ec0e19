// The renderer: the scene walked into a draw list, drawn when the picture changed.
#include "Render/Renderer.h"

#include <algorithm>

#include "Engine/Log.h"

namespace Render {

Renderer::Renderer() : _drawer(&_font) {}

bool Renderer::init(GlLoader loader, const std::string& fontPath, std::string& error) {
    loadFont(fontPath);
    _drawnValid = false;
    return initGl(loader, error);
}

void Renderer::loadFont(const std::string& fontPath) {
    std::string fontError;
    if (!_font.loadFile(fontPath, fontError))
        Engine::Log::warning("Render: " + fontError + "; the game is drawn without its text");
}

bool Renderer::initGl(GlLoader loader, std::string& error) {
    // Leaves the drawn-frame record alone: `prepare` may be reading it on the other thread.
    return _gl.init(loader, error);
}

bool Renderer::prepare(Engine::Application& app, int width, int height, PixelRect scene) {
    const int glyphsBefore = _font.glyphCount();
    _drawer.build(app, width, height, scene, _frame);
    drawAdverts(_adverts, _font.isLoaded() ? &_font : nullptr, _frame);
    _preparedHash = _frame.hash();
    // A glyph rasterised for this frame changes the atlas even when the shapes hash the same.
    return !_drawnValid || _preparedHash != _drawnHash || _font.glyphCount() != glyphsBefore;
}

namespace {

// The window's framebuffer is trusted to keep its picture after this many checks in a row find it did,
// each some drawn frames after the last; trusted, it is checked again now and then; after this many
// failed checks it is never trusted (the whole picture is presented every frame).
constexpr int kScreenChecks = 3;
constexpr long long kCheckSpacing = 7;
constexpr long long kRecheckSpacing = 600;
constexpr int kScreenFailures = 2;

}  // namespace

void Renderer::draw() {
    Font* font = _font.isLoaded() ? &_font : nullptr;
    // The very first frame goes straight into the window, as soon as it can: the kept texture, its
    // copy and its shader are made with the second frame, once the player sees the game.
    if (!_keptStarted && !_drawnValid) {
        _gl.draw(_frame, font);
        _damagedArea = _frame.bounds().area();
        _drawn = _frame;
        _keptStarted = true;
    } else if (!_gl.keepFrames(_frame.width, _frame.height)) {
        // No kept frames in this context: every frame is drawn whole, straight into the window.
        _gl.draw(_frame, font);
        _damagedArea = _frame.bounds().area();
    } else {
        _gl.beginKeptFrame(_frame, font);
        const bool continues = _drawnValid && _keptCurrent && _drawn.sameLayout(_frame);
        if (continues) checkScreen();
        else _screenChecks = 0;
        if (continues) _damage.find(_drawn, _frame);
        else _damage.whole(_frame);
        for (const PixelRect& rect : _damage.rects()) _gl.drawRegion(_frame, rect);
        // Where the window keeps its picture between frames, only what changed is copied to it.
        _gl.present(continues && _screenTrusted ? &_damage.rects() : nullptr);
        _damagedArea = _damage.area();
        _drawn = _frame;
        _keptCurrent = true;
        ++_drawnFrames;
        _previousChanged = _lastChanged;
        _lastChanged = _damagedArea > 0;
    }
    _drawnHash = _preparedHash;
    _drawnValid = true;
}

void Renderer::checkScreen() {
    // A check tells something only when the last two pictures differed: a window that shows the one
    // before the last (a pair of buffers taking turns) would pass it otherwise.
    if (_screenKnown || _screenFailures >= kScreenFailures || _drawnFrames < _nextScreenCheck || !_lastChanged ||
        !_previousChanged)
        return;
    if (_gl.screenShowsKeptFrame()) {
        if (++_screenChecks >= kScreenChecks) _screenTrusted = true;
    } else {
        _screenChecks = 0;
        _screenTrusted = false;
        ++_screenFailures;
    }
    _nextScreenCheck = _drawnFrames + (_screenTrusted ? kRecheckSpacing : kCheckSpacing);
}

}  // namespace Render
