// Writing a frame's pixels to a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Render {

/// Writes top-down RGBA rows (`width` × `height` × 4 bytes) as an opaque PNG; false with a one-line reason.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace Render
