// `pipfold --icon`: the plain icon's corners are transparent, the maskable one fills its square; and PNGs
// keep a picture's transparency, straightened from GL's premultiplied colours.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Frontends/Sdl/CommandLine.h"
#include "Frontends/Sdl/IconFile.h"
#include "Render/PngFile.h"

namespace {

// A decoded picture: `rgba` holds four bytes a pixel whatever the file stored, while `channels`
// keeps the file's own count.
struct Png {
    int width = 0, height = 0, channels = 0;
    std::vector<std::uint8_t> rgba;
    // Checks no bounds, so x and y must lie inside a picture that was read. In a 64-pixel-wide
    // one, (63, 0) is byte 63 * 4 + 3 = 255.
    std::uint8_t alphaAt(int x, int y) const { return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3]; }
};

// A file that can't be decoded gives an empty `rgba` rather than an error, so the caller's checks
// must catch it.
Png ReadPng(const std::string& path) {
    Png png;
    unsigned char* pixels = stbi_load(path.c_str(), &png.width, &png.height, &png.channels, 4);
    if (pixels == nullptr) return png;
    png.rgba.assign(pixels, pixels + static_cast<std::size_t>(png.width) * png.height * 4);
    stbi_image_free(pixels);
    return png;
}

// The process id keeps test runs at the same time apart; within one process the same name gives
// the same path again.
std::string ScratchFile(const char* name) {
    return (std::filesystem::temp_directory_path() / ("pipfold-icon-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

TEST(Icon, ThePlainOnesCornersAreTransparentTheMaskableOneFillsItsSquare) {
    struct Case {
        bool maskable;
        int cornerAlpha;
    };
    for (const Case& c : {Case{false, 0}, Case{true, 255}}) {
        constexpr int kSize = 64;
        Frontends::Sdl::CommandLine commandLine;
        commandLine.icon = ScratchFile(c.maskable ? "maskable.png" : "plain.png");
        commandLine.iconSize = kSize;
        commandLine.iconMaskable = c.maskable;
        std::ostringstream err;
        ASSERT_EQ(Frontends::Sdl::RunIcon(commandLine, err), 0) << err.str();
        const Png png = ReadPng(commandLine.icon);
        // Removed before the picture is checked, so that a failed check leaves no file behind.
        std::filesystem::remove(commandLine.icon);
        ASSERT_EQ(png.width, kSize);
        ASSERT_EQ(png.height, kSize);
        // Two passes reach all four corners: 0 gives (0, 0) and (63, 0), 63 gives (63, 63) and (0,
        // 63).
        for (int corner : {0, kSize - 1}) {
            EXPECT_EQ(png.alphaAt(corner, corner), c.cornerAlpha) << "maskable " << c.maskable;
            EXPECT_EQ(png.alphaAt(kSize - 1 - corner, corner), c.cornerAlpha) << "maskable " << c.maskable;
        }
        // The middle of an edge and the die are opaque in both.
        EXPECT_EQ(png.alphaAt(kSize / 2, 0), 255) << "maskable " << c.maskable;
        EXPECT_EQ(png.alphaAt(kSize / 2, kSize / 2), 255) << "maskable " << c.maskable;
    }
}

TEST(Icon, APngKeepsTransparencyOnlyWhenAskedAndStraightensTheColours) {
    // Premultiplied: opaque red, half-covered red, nothing.
    const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 128, 0, 0, 128, 0, 0, 0, 0};
    struct Case {
        Render::PngAlpha alpha;
        int channels;
        std::vector<std::uint8_t> read;
    };
    // Straightening divides by alpha: half-covered red 128 becomes 128 * 255 / 128 = 255. Opaque
    // keeps the colour bytes as they are and drops alpha, which the reader fills in as 255.
    const Case cases[] = {
        {Render::PngAlpha::Premultiplied, 4, {255, 0, 0, 255, 255, 0, 0, 128, 0, 0, 0, 0}},
        {Render::PngAlpha::Opaque, 3, {255, 0, 0, 255, 128, 0, 0, 255, 0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        const std::string path = ScratchFile("pixels.png");
        std::string error;
        ASSERT_TRUE(Render::writePng(path, 3, 1, pixels, error, c.alpha)) << error;
        const Png png = ReadPng(path);
        std::filesystem::remove(path);
        // Only this shows whether the file has an alpha channel, as `rgba` is always expanded to
        // four.
        EXPECT_EQ(png.channels, c.channels);
        EXPECT_EQ(png.rgba, c.read);
    }
}

}  // namespace
