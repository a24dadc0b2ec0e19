// PNG output through stb_image_write.
#include "Render/PngFile.h"

#include <stb/stb_image_write.h>

namespace Render {

void unpremultiply(std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        for (std::size_t c = i; c < i + 3; ++c) {
            // Adding a / 2 rounds to nearest: colour 64 at alpha 128 gives (16320 + 64) / 128 =
            // 128. Testing for zero alpha first avoids dividing by it.
            const unsigned v = a == 0 ? 0u : (rgba[c] * 255u + a / 2) / a;
            // A colour above its alpha would overflow a byte: 200 at alpha 100 gives 510, held to
            // 255.
            rgba[c] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
        }
    }
}

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba, std::string& error,
              PngAlpha alpha) {
    // The copy loop relies on this exact size for its bounds; widening before multiplying keeps
    // the product out of int.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "no picture to write";
        return false;
    }
    const int channels = alpha == PngAlpha::Opaque ? 3 : 4;
    // A separate buffer, because the caller's pixels are const and unpremultiply works in place.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * channels);
    for (std::size_t i = 0, j = 0; i < rgba.size(); i += 4, j += channels) {
        if (alpha == PngAlpha::Opaque) {
            // The screen has no transparency, whatever the framebuffer's alpha holds.
            out[j] = rgba[i];
            out[j + 1] = rgba[i + 1];
            out[j + 2] = rgba[i + 2];
            continue;
        }
        for (int c = 0; c < 4; ++c) out[j + c] = rgba[i + c];
    }
    // PNG keeps colours apart from their alpha.
    if (alpha == PngAlpha::Premultiplied) unpremultiply(out);
    // The last argument is the row stride in bytes; rows are packed without padding.
    if (!stbi_write_png(path.c_str(), width, height, channels, out.data(), width * channels)) {
        error = "cannot write the picture to " + path;
        return false;
    }
    return true;
}

}  // namespace Render
