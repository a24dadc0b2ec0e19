// The menu entry and the window it starts: a dock matches the two by the window's class.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Frontends/Sdl/WindowIdentity.h"

namespace {

TEST(MenuEntry, NamesTheWindowsClassAsTheWindowCarriesIt) {
    const std::filesystem::path entry = std::filesystem::path(PIPFOLD_SOURCE_DIR) / "packaging" /
                                        (std::string(Frontends::Sdl::kApplicationId) + ".desktop");
    std::ifstream file(entry);
    ASSERT_TRUE(file) << "no menu entry named after the application id: " << entry;
    std::string line, wmClass;
    while (std::getline(file, line))
        if (line.rfind("StartupWMClass=", 0) == 0) wmClass = line.substr(line.find('=') + 1);
    EXPECT_EQ(wmClass, Frontends::Sdl::kApplicationId);
}

}  // namespace
