// The app's icon as a PNG.
#include "Frontends/Sdl/IconFile.h"

#include <ostream>
#include <string>
#include <string_view>

#include "Frontends/Sdl/GlWindow.h"
#include "Frontends/Sdl/OffscreenVideo.h"
#include "Frontends/Sdl/WindowIdentity.h"
#include "Render/AppIcon.h"
#include "Render/GlRenderer.h"
#include "Render/PngFile.h"
#include "Render/SvgFile.h"
#include "Scenes/GameDesign.h"
#include "Session/DesignData.h"
#include "Vocabulary/DieValues.h"

namespace Frontends::Sdl {

namespace {
// Draws the icon once into a draw list, then writes that list as an SVG, or renders it through an
// offscreen GL context and writes a PNG. The first step that fails ends the run with one line on
// `err`: status 2 for the design data, 3 for drawing or writing.
constexpr int kDesignUnusable = 2;
constexpr int kDrawFailed = 3;

// The match is case-sensitive and needs a name before the suffix, so "icon.SVG" or a bare ".svg"
// takes the PNG path.
bool IsSvgPath(const std::string& path) {
    constexpr std::string_view kSvg = ".svg";
    return path.size() > kSvg.size() && path.compare(path.size() - kSvg.size(), kSvg.size(), kSvg) == 0;
}
}  // namespace

int RunIcon(const CommandLine& commandLine, std::ostream& err) {
    std::string error;
    Scenes::GameDesign design;
    Session::DesignSource source;
    source.folder = commandLine.designDir;
    if (!Session::ReadGameDesign(source, design, error)) {
        err << "pipfold: " << error << '\n';
        return kDesignUnusable;
    }
    const int size = commandLine.iconSize;
    Render::DrawList list;
    Render::drawAppIcon(list, size, commandLine.iconMaskable, AppIconLookOf(design));
    if (IsSvgPath(commandLine.icon)) {
        if (!Render::writeSvg(commandLine.icon, list, error)) {
            err << "pipfold: no icon: " << error << '\n';
            return kDrawFailed;
        }
        return 0;
    }

    // Destruction runs in reverse order: the renderer goes before the window's context, and the
    // video subsystem stops last.
    OffscreenVideo video;
    GlWindow window;
    Render::GlRenderer gl;
    std::vector<std::uint8_t> rgba;
    // The order matters: the window needs the video subsystem running, and the renderer loads its
    // entry points from the window's current context.
    if (!video.open(error) || !window.open("Pipfold icon", size, size, false, error) ||
        !gl.init(GlWindow::loader(), error)) {
        err << "pipfold: no icon: " << error << '\n';
        return kDrawFailed;
    }
    // Drawn into a texture of its own, which keeps the transparent corners that a window's surface may not.
    if (!gl.drawToPixels(list, rgba) ||
        !Render::writePng(commandLine.icon, size, size, rgba, error, Render::PngAlpha::Premultiplied)) {
        // `drawToPixels` gets no error string, so an empty `error` here means the read-back
        // failed, not the write.
        err << "pipfold: no icon: " << (error.empty() ? "the frame could not be read back from GL" : error) << '\n';
        return kDrawFailed;
    }
    return 0;
}

}  // namespace Frontends::Sdl
