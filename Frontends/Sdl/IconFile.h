// Writing the app's icon as a PNG, drawn offscreen by the game's renderer.
#pragma once

#include <iosfwd>

#include "Frontends/Sdl/CommandLine.h"

namespace Frontends::Sdl {

/// `pipfold --icon FILE --size N [--maskable]`: draws the icon (see `Render::drawAppIcon`) in the design
/// data's colours (`--design` applies) into an N × N PNG, or (FILE ending in .svg) the same shapes as an
/// SVG of N × N pixels, which needs no GL; returns the exit status (3 with a message in
/// `err` when nothing could be drawn or written, 2 when the design data is not usable).
int RunIcon(const CommandLine& commandLine, std::ostream& err);

}  // namespace Frontends::Sdl
