// Reading the built-in design data with the files and values laid over it.
#include "Session/DesignData.h"

#include "Scenes/DesignFiles.h"
#include "Scenes/GameDesign.h"

namespace Session {

bool ReadGameDesign(const DesignSource& source, Scenes::GameDesign& out, std::string& error) {
    nlohmann::json fromFolder;
    if (!source.folder.empty()) {
        if (!ReadDesignFolder(source.folder, fromFolder, error)) return false;
        // The single values win over the folder's.
        fromFolder.merge_patch(source.overrides);
    }
    const nlohmann::json& overrides = source.folder.empty() ? source.overrides : fromFolder;
    if (!Scenes::GameDesign::fromFiles(Scenes::embeddedDesignFiles(), overrides, out, error)) {
        error = "the design data is not usable: " + error;
        return false;
    }
    return true;
}

}  // namespace Session
