// Reading the game's design: the design data built into the program, with a designer's files and values laid over it.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "Scenes/GameDesign.h"

namespace Session {

/// Where a run's design comes from, beyond the built-in design data.
struct DesignSource {
    /// A folder of design files (*.json) laid over the built-in data; empty: none.
    std::string folder;
    /// Single values laid over both ({"board": {"cols": 7}}).
    nlohmann::json overrides = nlohmann::json::object();
};

/// The design every frontend plays: the built-in files, then the folder's, then the single values.
/// False with a one-line reason for the player: the folder's fault as it is (see `ReadDesignFolder`),
/// anything else as "the design data is not usable: ...".
bool ReadGameDesign(const DesignSource& source, Scenes::GameDesign& out, std::string& error);

/// Merges every DIR/*.json (in name order, later files winning) into `out`; false with a one-line reason
/// naming the file at fault, or when the folder cannot be read or holds no design file (the browser's
/// build, with no file system, reads none).
bool ReadDesignFolder(const std::string& dir, nlohmann::json& out, std::string& error);

}  // namespace Session
