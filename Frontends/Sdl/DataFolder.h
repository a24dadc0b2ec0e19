// Where the desktop game keeps its saved data, and the one-time move of a save from its old place.
#pragma once

#include <string>
#include <vector>

namespace Frontends::Sdl {

/// The per-user data folder and the folders earlier versions of the game saved in.
struct DataFolderPlaces {
    /// `$XDG_DATA_HOME/pipfold`, or `$HOME/.local/share/pipfold` when XDG_DATA_HOME is unset, empty
    /// or not an absolute path (as the XDG base directory rules say); "" when neither is known.
    std::string folder;
    /// Where earlier versions kept the store (`.../Pipfold/Pipfold`, as SDL's preference path put
    /// it, an empty XDG_DATA_HOME included), most likely first.
    std::vector<std::string> oldFolders;
};

/// The places for these environment values (null: the variable is unset).
DataFolderPlaces FindDataFolder(const char* xdgDataHome, const char* home);

/// Moves the save store (its file, its journal and any files set aside beside it) from the first
/// old folder that holds one into `places.folder`, unless that folder already holds a store; the
/// old folders are removed when that leaves them empty. Nothing is lost on failure: what was moved
/// goes back, and `useFolder` is the old folder for this run. `said` gets one line for the log
/// when something moved or could not be ("" otherwise).
void MoveOldSave(const DataFolderPlaces& places, std::string& useFolder, std::string& said);

}  // namespace Frontends::Sdl
