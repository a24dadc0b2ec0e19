// The renderer: the scene walked into a draw list, drawn when the picture changed.
#include "Render/Renderer.h"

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

void Renderer::draw() {
    _gl.draw(_frame, _font.isLoaded() ? &_font : nullptr);
    _drawnHash = _preparedHash;
    _drawnValid = true;
}

}  // namespace Render
