// Writing a frame's pixels to a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Render {

/// What a picture's alpha means: nothing (a frame of the screen, written opaque), or coverage with the
/// colours premultiplied by it (as GL draws over a transparent background), written as RGBA.
enum class PngAlpha { Opaque, Premultiplied };

/// Turns premultiplied RGBA into straight RGBA (the colour apart from its coverage), rounding; fully
/// transparent pixels become (0, 0, 0, 0).
void unpremultiply(std::vector<std::uint8_t>& rgba);

/// Writes top-down RGBA rows (`width` × `height` × 4 bytes) as a PNG; false with a one-line reason.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba, std::string& error,
              PngAlpha alpha = PngAlpha::Opaque);

}  // namespace Render
