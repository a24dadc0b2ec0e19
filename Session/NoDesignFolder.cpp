// A build with no file system to read a design folder from: the browser's, whose design is the built-in one.
#include "Session/DesignData.h"

namespace Session {

bool ReadDesignFolder(const std::string& dir, nlohmann::json&, std::string& error) {
    error = "this build of the game reads no design folder (" + dir + ")";
    return false;
}

}  // namespace Session
