// Where the desktop game keeps its saved data, and the one-time move of a save from its old place.
#include "Frontends/Sdl/DataFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "Platform/Sqlite/SqliteKeyValueStore.h"

namespace Frontends::Sdl {

namespace {

namespace fs = std::filesystem;

bool isAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// Renames, or copies and removes when the two places are on different disks.
bool moveFile(const fs::path& from, const fs::path& to, std::error_code& error) {
    fs::rename(from, to, error);
    if (error != std::errc::cross_device_link) return !error;
    error.clear();
    if (!fs::copy_file(from, to, fs::copy_options::none, error)) return false;
    fs::remove(from, error);
    return !error;
}

}  // namespace

DataFolderPlaces FindDataFolder(const char* xdgDataHome, const char* home) {
    DataFolderPlaces places;
    const std::string homeShare = isAbsolute(home) ? (fs::path(home) / ".local" / "share").string() : "";
    if (isAbsolute(xdgDataHome)) places.folder = (fs::path(xdgDataHome) / "pipfold").string();
    else if (!homeShare.empty()) places.folder = (fs::path(homeShare) / "pipfold").string();

    // SDL took any XDG_DATA_HOME that was set, an empty one too (it then wrote at the root).
    if (xdgDataHome != nullptr && (xdgDataHome[0] == '\0' || isAbsolute(xdgDataHome)))
        places.oldFolders.push_back((fs::path(xdgDataHome[0] ? xdgDataHome : "/") / "Pipfold" / "Pipfold").string());
    if (!homeShare.empty()) {
        const std::string old = (fs::path(homeShare) / "Pipfold" / "Pipfold").string();
        if (std::find(places.oldFolders.begin(), places.oldFolders.end(), old) == places.oldFolders.end())
            places.oldFolders.push_back(old);
    }
    return places;
}

void MoveOldSave(const DataFolderPlaces& places, std::string& useFolder, std::string& said) {
    useFolder = places.folder;
    said.clear();
    const std::string storeName = Platform::SqliteKeyValueStore::FileName;
    std::error_code error;
    if (places.folder.empty() || fs::exists(fs::path(places.folder) / storeName, error)) return;

    for (const std::string& old : places.oldFolders) {
        if (!fs::is_regular_file(fs::path(old) / storeName, error)) continue;

        // The store's own file goes last: until it has moved, the next start finds it and tries again.
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(old, error))
            if (entry.path().filename().string().rfind(storeName, 0) == 0 && entry.path().filename() != storeName)
                files.push_back(entry.path());
        files.push_back(fs::path(old) / storeName);

        fs::create_directories(places.folder, error);
        std::vector<fs::path> moved;
        for (const fs::path& file : files) {
            const fs::path target = fs::path(places.folder) / file.filename();
            if (fs::exists(target, error) || !moveFile(file, target, error)) {
                const std::string why = error ? error.message() : target.string() + " is there already";
                for (const fs::path& back : moved) {
                    std::error_code ignored;
                    moveFile(fs::path(places.folder) / back.filename(), back, ignored);
                }
                useFolder = old;
                said = "The saved game in " + old + " cannot be moved to " + places.folder + " (" + why +
                       "); the game uses it where it is this time.";
                return;
            }
            moved.push_back(file);
        }
        // Left empty, the old folders go; anything else in them stays.
        fs::remove(old, error);
        if (!error) fs::remove(fs::path(old).parent_path(), error);
        said = "The saved game moved from " + old + " to " + places.folder + ".";
        return;
    }
}

}  // namespace Frontends::Sdl
