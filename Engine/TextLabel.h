// A text label on a node (plain data for the renderer), in the world or on the interface canvas.
#pragma once

#include <string>

#include "Engine/Component.h"
#include "Engine/Math.h"

namespace Engine {

/// Horizontal placement of the text about the node.
enum class TextAlignment { Left, Center, Right };

/// A line (or lines, split at '\n') of text drawn at the node; font size is the cap height in local units.
/// Whether it is on the canvas follows from its node (see Canvas).
class TextLabel final : public Component {
public:
    TextLabel() = default;
    explicit TextLabel(std::string text, float fontSize = 0.5f, Color color = Color::white())
        : _text(std::move(text)), _fontSize(fontSize), _color(color) {}

    const std::string& text() const { return _text; }
    void setText(std::string text) { _text = std::move(text); }
    float fontSize() const { return _fontSize; }
    void setFontSize(float size) { _fontSize = size; }
    Color color() const { return _color; }
    void setColor(Color color) { _color = color; }
    TextAlignment alignment() const { return _alignment; }
    void setAlignment(TextAlignment a) { _alignment = a; }
    bool bold() const { return _bold; }
    void setBold(bool bold) { _bold = bold; }
    int sortingOrder() const { return _sortingOrder; }
    void setSortingOrder(int order) { _sortingOrder = order; }
    /// A rim drawn around every glyph, `width` a fraction of the font size; a clear colour draws none.
    Color outlineColor() const { return _outlineColor; }
    float outlineWidth() const { return _outlineWidth; }
    void setOutline(Color color, float width) {
        _outlineColor = color;
        _outlineWidth = width;
    }

private:
    std::string _text;
    float _fontSize = 0.5f;
    Color _color = Color::white();
    TextAlignment _alignment = TextAlignment::Center;
    bool _bold = true;
    int _sortingOrder = 0;
    Color _outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float _outlineWidth = 0.0f;
};

}  // namespace Engine
