// A draw list written as SVG shapes, so a picture drawn by the renderer (the app's icon) also scales.
#pragma once

#include <string>

#include "Render/DrawList.h"

namespace Render {

/// The shapes of `list` as an SVG document of list.width × list.height pixels, back to front, each shape
/// as the renderer draws it: boxes as rounded rectangles (outlines as strokes), stars and triangles as
/// polygons, arcs as round-capped strokes, vertical gradients as linear gradients, soft edges as radial
/// gradients (discs) or blurs. False with a one-line reason in `error` for a list holding a glyph, whose
/// atlas the list does not carry.
bool svgOfDrawList(const DrawList& list, std::string& svg, std::string& error);

/// Writes `list` as an SVG file at `path`; false with a one-line reason.
bool writeSvg(const std::string& path, const DrawList& list, std::string& error);

}  // namespace Render
