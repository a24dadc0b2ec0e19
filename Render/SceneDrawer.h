// Turns the active scene's visual components into one frame's draw list (no GL here).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "Engine/Math.h"
#include "Render/DrawList.h"
#include "Render/Font.h"
#include "Render/SceneView.h"

namespace Engine {
class Application;
class Component;
class Node;
}  // namespace Engine

namespace Render {

/// Walks the active scene and lists what it shows, back to front: the background gradient over the whole
/// frame, then the world (by world z, far first, then sortingOrder, then scene order), then each interface
/// canvas in its sortingOrder. Draws sprites (Art.h), text labels, lines (jagged ones flicker like
/// lightning) and particle bursts of active nodes, with the opacity of every CanvasGroup above them.
/// Everything is derived from the scene and its clock, so the same scene gives the same list.
class SceneDrawer {
public:
    /// `font` draws the text labels (none: text is left out); it must outlive the drawer.
    explicit SceneDrawer(Font* font) : _font(font) {}

    /// The background's gradient from the top of the frame to its bottom (default: the camera's colour).
    void setBackground(Engine::Color top, Engine::Color bottom);

    /// Lists the frame of `app`'s active scene for a `width` × `height` frame whose scene part is `scene`
    /// (see sceneRect; the camera's screen size should be the scene part's size).
    void build(Engine::Application& app, int width, int height, PixelRect scene, DrawList& out);

private:
    enum class Kind { SPRITE, TEXT, LINE, PARTICLES };
    struct Item {
        Kind kind;
        const Engine::Component* component;
        const Engine::Node* node;
        long long layer;  // the world first, then canvases by their sortingOrder
        float z;
        int order;
        float alpha;
        bool canvas;
    };

    void collect(const Engine::Node& node, float alpha, long long layer, bool canvas);
    void drawText(const Item& item, const Projection& projection, DrawList& out);
    void drawLine(const Item& item, const Projection& projection, double time, int index, DrawList& out);
    void drawParticles(const Item& item, const Projection& projection, DrawList& out);

    Font* _font;
    bool _hasBackground = false;
    Engine::Color _top, _bottom;
    std::vector<Item> _items;
    std::vector<PlacedGlyph> _glyphs;
    std::unordered_set<std::string> _reportedArt;
};

}  // namespace Render
