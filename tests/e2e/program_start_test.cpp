// End-to-end tests of the tessaro program's arguments and start-up: usage and exit statuses,
// a configuration error, a missing settings file, and a first run of the nano example creating its hill list.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int status;
    std::string out;
    std::string err;
};

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ProgramStart : public ::testing::Test {
protected:
    // Runs tessaro in the test directory with the given keys on standard input.
    ProgramRun run(const std::string& arguments, const std::string& keys) {
        std::ofstream(dir_ / "keys.in", std::ios::binary) << keys;
        const std::string command = "cd '" + dir_.string() + "' && '" TESSARO_BIN_DIR "/tessaro' " + arguments +
                                    " < keys.in > out.txt 2> err.txt";
        const int raw = std::system(command.c_str());
        ProgramRun result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readAll(dir_ / "out.txt"), readAll(dir_ / "err.txt")};
        for (const char* name : {"keys.in", "out.txt", "err.txt"}) fs::remove(dir_ / name);
        return result;
    }

    tessaro::testsupport::TempDir scratch_{"tessaro-e2e"};
    fs::path dir_ = scratch_.path();
};

TEST_F(ProgramStart, HelpAndVersionPrintUsageAndSucceed) {
    for (const char* argument : {"--help", "--version"}) {
        const ProgramRun result = run(argument, "");
        EXPECT_EQ(result.status, 0) << argument;
        EXPECT_NE(result.out.find("Tessaro.ini"), std::string::npos) << argument;
        EXPECT_EQ(result.err, "") << argument;
    }
    EXPECT_EQ(run("--version", "").out.rfind("tessaro ", 0), 0u);
}

TEST_F(ProgramStart, OtherArgumentsGetUsageOnStandardErrorAndStatusTwo) {
    for (const char* arguments : {"--bogus", "run", "--help extra"}) {
        const ProgramRun result = run(arguments, "");
        EXPECT_EQ(result.status, 2) << arguments;
        EXPECT_EQ(result.out, "") << arguments;
        EXPECT_NE(result.err.find("usage: tessaro"), std::string::npos) << arguments;
    }
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(ProgramStart, ConfigurationErrorEndsWithNonZeroStatus) {
    std::ofstream(dir_ / "Tessaro.ini", std::ios::binary) << "evo len    :20\r\nSaveSoup   :5\r\n";
    const ProgramRun result = run("", "");  // no key at all: the wait returns at the end of the input
    EXPECT_NE(result.status, 0);
    EXPECT_EQ(result.out,
              "Evolution has started.\nIt may take a while until you see first results.\n"
              "'hillsize' is out of range\nInvalid SaveSoup mode\n"
              "The simulator exmars of the setting \"mars       :\" cannot be started: no such program on the PATH\n");
    EXPECT_FALSE(fs::exists(dir_ / "warrior.ini"));
}

TEST_F(ProgramStart, MissingSettingsFileIsNamedBeforeTheChecks) {
    const ProgramRun result = run("", "");
    EXPECT_NE(result.status, 0);
    EXPECT_EQ(result.out,
              "Evolution has started.\nIt may take a while until you see first results.\n"
              "No Tessaro.ini in this directory: copy one of the example directories (such as examples/nano) to "
              "begin\n'hillsize' is out of range\n'evo len' is out of range\n"
              "The simulator exmars of the setting \"mars       :\" cannot be started: no such program on the PATH\n");
    EXPECT_TRUE(fs::is_empty(dir_)) << "a directory without a run got a file";
}

TEST_F(ProgramStart, FirstRunOfTheNanoExampleCreatesItsHill) {
    fs::copy(TESSARO_SOURCE_DIR "/examples/nano", dir_, fs::copy_options::recursive);
    const std::string bot = readAll(dir_ / "files" / "bot.red");
    ASSERT_FALSE(bot.empty());
    const ProgramRun result = run("", "q");
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ(result.out.rfind("Evolution has started.\nIt may take a while until you see first results.\n", 0), 0u);
    std::string list;
    for (int n = 1; n <= 10; ++n) list += "bot" + std::to_string(n) + ".red\r\n";
    EXPECT_EQ(readAll(dir_ / "warrior.ini"), list);
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(readAll(dir_ / ("bot" + std::to_string(n) + ".red")), bot) << n;
}

}  // namespace
