// The game's font, built into the module (the browser build has no file system to read it from).
#pragma once

#include <span>

namespace Frontends::Web {

/// The bytes of the .ttf the build embeds (the font cut down to the characters the game draws).
std::span<const unsigned char> EmbeddedFont();

}  // namespace Frontends::Web
