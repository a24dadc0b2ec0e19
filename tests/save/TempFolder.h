// A fresh folder under the system's temporary folder for one test, removed with everything in it.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace SaveTest {

// Copying is deleted because the destructor removes the folder: a second owner of the same path
// would delete it under the first.
class TempFolder {
public:
    TempFolder() {
        std::random_device seed;
        _path = std::filesystem::temp_directory_path() / ("pipfold-save-test-" + std::to_string(seed()));
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        // With an error_code, remove_all reports a failed removal there instead of throwing; an
        // exception leaving a destructor would end the whole test run.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::string str() const { return _path.string(); }

private:
    std::filesystem::path _path;
};

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    // Binary mode stops Windows from turning "\n" into "\r\n", so the bytes land exactly as given.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Zero bytes are copied like any others; a file that cannot be opened reads as an empty
    // string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace SaveTest
