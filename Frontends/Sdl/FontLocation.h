// Where the desktop program finds its font.
#pragma once

#include <string>

namespace Frontends::Sdl {

/// The font beside the program (fonts/pipfold.ttf in the program's folder, where the build and the
/// install put it), else the font the build was made with; "" when neither exists.
std::string FindFont();

}  // namespace Frontends::Sdl
