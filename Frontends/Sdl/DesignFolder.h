// Reading a folder of design files that a player or designer lays over the built-in design data.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Frontends::Sdl {

/// Merges every DIR/*.json (in name order, later files winning) into `out`; false with a one-line reason
/// naming the file at fault, or when the folder cannot be read or holds no design file.
bool ReadDesignFolder(const std::string& dir, nlohmann::json& out, std::string& error);

}  // namespace Frontends::Sdl
