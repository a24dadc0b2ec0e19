// Reading a folder of design files from the file system.
#include "Session/DesignData.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "Scenes/DesignFiles.h"
#include "Scenes/GameDesign.h"

namespace Session {

// Gathers the folder's design files, reads each one whole and hands names and texts to the
// design's merge in sorted order. `out` is not touched before that last call, so a missing folder
// or an unreadable file leaves it as it was.
bool ReadDesignFolder(const std::string& dir, nlohmann::json& out, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        error = "the design folder " + dir + " does not exist";
        return false;
    }
    std::vector<fs::path> paths;
    // Subfolders are not entered, and the extension must match exactly: "a.JSON" is passed over.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) paths.push_back(it->path());
    if (ec) {
        error = "cannot read the design folder " + dir + ": " + ec.message();
        return false;
    }
    if (paths.empty()) {
        error = "the design folder " + dir + " holds no .json file";
        return false;
    }
    // Directory iteration has no fixed order, so sorting decides which file wins. Names compare as
    // text: "10.json" comes before "9.json", whose values then win.
    std::sort(paths.begin(), paths.end());
    std::vector<std::string> names, texts;
    for (const fs::path& path : paths) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = "cannot read the design file " + path.string();
            return false;
        }
        names.push_back(path.filename().string());
        texts.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::vector<Scenes::DesignFile> files;
    for (std::size_t i = 0; i < names.size(); ++i) files.push_back({names[i], texts[i]});
    return Scenes::GameDesign::mergeFiles(files, out, error);
}

}  // namespace Session
