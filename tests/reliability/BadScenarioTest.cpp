// Scenario files that are no scenario: each stops the simulator with status 2 and one printable line.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include <sys/stat.h>

#include "SimProcess.h"

namespace {

namespace fs = std::filesystem;
using ReliabilityTest::runSim;

// Feeds the simulator paths that hold no playable scenario and checks how it refuses them. Each
// row's make function prepares a file in a fresh scratch folder and returns its path; the
// parameterised test runs the simulator on it and expects status 2, no output and one line on the
// error stream holding the row's text. A separate test covers the opposite case, a deeply nested
// stored value that must be dumped with success.
struct BadScenario {
    const char* name;
    // Makes the file (or names a path) in `folder` and returns the path to give the simulator.
    std::function<std::string(const fs::path& folder)> make;
    const char* says;
    // Set for rows that depend on file permissions, which do not stop root from reading.
    bool asPlayer = false;
};

// GoogleTest finds this by the argument's namespace and shows a row by its name instead of dumping
// its raw bytes.
void PrintTo(const BadScenario& value, std::ostream* out) { *out << value.name; }

std::string write(const fs::path& file, const std::string& text) {
    SaveTest::writeFile(file, text);
    return file.string();
}

// The fixed seed yields the same bytes on every run, so a failure can be repeated.
std::string randomBytes(size_t count) {
    std::mt19937 random(11);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

const BadScenario badScenarios[] = {
    {"Folder",
     [](const fs::path& f) {
         fs::create_directory(f / "a.scn");
         return (f / "a.scn").string();
     },
     "is a folder"},
    {"EndlessDevice", [](const fs::path&) { return std::string("/dev/zero"); }, "is not a regular file"},
    // Opening a FIFO that no program writes to waits for a writer for ever.
    {"FifoWithNoWriter",
     [](const fs::path& f) {
         const fs::path fifo = f / "fifo.scn";
         // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda must
         // return a string.
         EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
         return fifo.string();
     },
     "is not a regular file"},
    {"HugeFile",
     [](const fs::path& f) {
         // Grows 9 bytes at a time from 6 until it reaches 5 MiB (5242880), ending at 5242884
         // bytes. Every line is a valid command, so only the size can be at fault.
         std::string text = "start\n";
         while (text.size() < (5u << 20)) text += "frames 1\n";
         return write(f / "huge.scn", text);
     },
     "is larger than"},
    {"BinaryFile", [](const fs::path& f) { return write(f / "bin.scn", randomBytes(5000)); }, "unknown command"},
    {"ControlBytesInALine",
     [](const fs::path& f) { return write(f / "esc.scn", "start\nexpect score == \x1b]0;pwned\x07\x1b[2J\n"); },
     "the value is not JSON"},
    {"Unreadable",
     [](const fs::path& f) {
         const std::string path = write(f / "locked.scn", "start\n");
         fs::permissions(path, fs::perms::none);
         return path;
     },
     "Permission denied", true},
    // Numbers that read as numbers but that nothing can play.
    {"RowBeyondAnInt", [](const fs::path& f) { return write(f / "n.scn", "start\nplace 3000000000 0\n"); },
     "whole numbers"},
    {"PointBeyondAFloat", [](const fs::path& f) { return write(f / "n.scn", "start\ndown 1e39 0\n"); },
     "must be numbers"},
    {"EndlessTimeOut", [](const fs::path& f) { return write(f / "n.scn", "start\nuntil score == 5 1e300\n"); },
     "from 0 to 100000"},
    {"EndlessWait", [](const fs::path& f) { return write(f / "n.scn", "start\nwait 1e300\n"); }, "from 0 to 100000"},
    {"DeeplyNestedValue",
     [](const fs::path& f) {
         return write(f / "n.scn",
                      "start\nexpect board == " + std::string(100000, '[') + std::string(100000, ']') + "\n");
     },
     "nests too deep"},
};

class BadScenarioFile : public ::testing::TestWithParam<BadScenario> {
protected:
    // An unprivileged run has to get into the folder too, or it would fail there and not at the
    // file under test.
    void SetUp() override { fs::permissions(scratch.path(), fs::perms::all); }
    SaveTest::TempFolder scratch;
};

TEST_P(BadScenarioFile, StopsBeforeAnythingRunsWithOnePrintableLine) {
    const BadScenario& row = GetParam();
    const std::string path = row.make(scratch.path());
    const auto run = runSim("--scenario " + path, scratch.path(), row.asPlayer);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(run.out, "");
    // Must come before the newline check: on an empty string size() - 1 wraps round to npos, which
    // is also what find returns, and the comparison would pass.
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "more than one line:\n" << run.err;
    EXPECT_NE(run.err.find(row.says), std::string::npos) << run.err;
    // The final newline is left out because it is itself below 0x20. The cast matters where char
    // is signed: a UTF-8 byte such as 0xC3 would otherwise be negative and count as a control
    // byte.
    for (char c : run.err.substr(0, run.err.size() - 1))
        ASSERT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7f) << "a raw control byte reaches the terminal";
}

INSTANTIATE_TEST_SUITE_P(Rows, BadScenarioFile, ::testing::ValuesIn(badScenarios),
                         [](const ::testing::TestParamInfo<BadScenario>& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs each name to be unique, which binds the rows' names.
                             return std::string(info.param.name);
                         });

TEST(DeeplyNestedStore, DumpsWithoutRecursingThroughIt) {
    SaveTest::TempFolder scratch;
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    SaveTest::writeFile(scratch.path() / "dump.scn",
                        "set Data1 \"" + deep + "\"\ndump\nexpect store.Data1 contains \"[[[\"\n");
    const auto run = runSim("--scenario " + (scratch.path() / "dump.scn").string(), scratch.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Data1"), std::string::npos);
}

}  // namespace
