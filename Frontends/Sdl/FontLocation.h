// Where the desktop program finds its font.
#pragma once

#include <string>

namespace Frontends::Sdl {

/// The first font that exists of: fonts/pipfold.ttf beside the program (where the build puts it); the
/// installed copy under the prefix's share/pipfold/fonts/ (an install made with PIPFOLD_INSTALL_FONT);
/// the system's Quicksand Bold (Debian's fonts-quicksand, which the package depends on), else DejaVu
/// Sans Bold; the font the build was made with. "" when none exists.
std::string FindFont();

}  // namespace Frontends::Sdl
