// End-to-end tests of the tessaro program's arguments and start-up: usage, help and exit statuses,
// configuration errors (a label one blank short among them), a missing settings file, and a first
// run of the nano example creating its hill list.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "platform/cores.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int status;
    std::string out;
    std::string err;
};

class ProgramStart : public ::testing::Test {
protected:
    // Runs tessaro in the test directory with the given keys on standard input.
    ProgramRun run(const std::string& arguments, const std::string& keys) {
        std::ofstream(dir_ / "keys.in", std::ios::binary) << keys;
        const std::string command = "cd '" + dir_.string() + "' && '" TESSARO_BIN_DIR "/tessaro' " + arguments +
                                    " < keys.in > out.txt 2> err.txt";
        const int raw = std::system(command.c_str());
        ProgramRun result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, scratch_.read("out.txt"), scratch_.read("err.txt")};
        for (const char* name : {"keys.in", "out.txt", "err.txt"}) fs::remove(dir_ / name);
        return result;
    }

    tessaro::testsupport::TempDir scratch_{"tessaro-e2e"};
    fs::path dir_ = scratch_.path();
};

TEST_F(ProgramStart, HelpPrintsUsageAndVersionItsLineAloneAndBothSucceed) {
    for (const char* argument : {"--help", "-h", "--version"}) {
        const ProgramRun result = run(argument, "");
        EXPECT_EQ(result.status, 0) << argument;
        EXPECT_EQ(result.err, "") << argument;
    }
    for (const char* argument : {"--help", "-h"}) EXPECT_NE(run(argument, "").out.find("Tessaro.ini"), std::string::npos);
    // The version is one line and nothing else: no usage after it.
    const std::string version = run("--version", "").out;
    EXPECT_TRUE(std::regex_match(version, std::regex("tessaro [^\\n ]+\\n"))) << version;
    EXPECT_EQ(run("-h", "").out, run("--help", "").out);
}

// The help ends with where the README and the examples are; a program built here names this tree.
TEST_F(ProgramStart, HelpEndsWithWhereTheReadmeAndTheExamplesAre) {
    const std::string out = run("--help", "").out;
    const std::string last = "\nREADME: " TESSARO_SOURCE_DIR "/README.md\n"
                             "Example working directories (copy one to begin): " TESSARO_SOURCE_DIR "/examples\n";
    ASSERT_GE(out.size(), last.size());
    EXPECT_EQ(out.substr(out.size() - last.size()), last) << out;
    EXPECT_TRUE(fs::exists(TESSARO_SOURCE_DIR "/README.md"));
}

TEST_F(ProgramStart, OtherArgumentsAreNamedWithTheUsageOnStandardErrorAndStatusTwo) {
    const struct {
        const char* arguments;
        const char* why;
    } cases[] = {
        {"--bogus", "tessaro: unknown argument '--bogus'\n"},
        {"run", "tessaro: unknown argument 'run'\n"},
        {"--help extra", "tessaro: unknown argument 'extra'\n"},
        {"-H", "tessaro: unknown argument '-H'\n"},
        {"--help --version", "tessaro: takes one argument at most\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun result = run(c.arguments, "");
        EXPECT_EQ(result.status, 2) << c.arguments;
        EXPECT_EQ(result.out, "") << c.arguments;
        EXPECT_EQ(result.err.rfind(c.why, 0), 0u) << c.arguments << ": " << result.err;
        EXPECT_NE(result.err.find("usage: tessaro"), std::string::npos) << c.arguments;
    }
    EXPECT_TRUE(fs::is_empty(dir_));
}

// The nano example with its core size label one blank short: the line is named, and the core size
// of 0 it leaves is refused at start-up instead of failing every fight of the run.
TEST_F(ProgramStart, ALabelOneBlankShortIsNamedAndItsConsequenceStopsTheStart) {
    fs::copy(TESSARO_SOURCE_DIR "/examples/nano", dir_, fs::copy_options::recursive);
    std::string ini = scratch_.read("Tessaro.ini");
    const std::size_t at = ini.find("coresize   :80");
    ASSERT_NE(at, std::string::npos);
    ini.replace(at, 14, "coresize  :80");
    fs::remove(dir_ / "Tessaro.ini");
    std::ofstream(dir_ / "Tessaro.ini", std::ios::binary) << ini;
    int line = 1;
    for (std::size_t i = 0; i < at; ++i) line += ini[i] == '\n';
    const ProgramRun result = run("", "");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "Evolution has started.\nIt may take a while until you see first results.\n"
                          "Tessaro.ini line " + std::to_string(line) +
                              ": 'coresize  :80' is not read; did you mean 'coresize   :'?\n"
                              "Setting 'coresize   :' is 0, which tessaro-mars refuses: Option \"-s\" value must "
                              "be in the range 1 - 16777216\nPress any key to end the program\n");
    EXPECT_FALSE(fs::exists(dir_ / "warrior.ini"));
}

// The nano example with candidates longer than its simulator takes: refused at start-up, naming
// both settings, instead of failing every fight until the run stops.
TEST_F(ProgramStart, CandidatesLongerThanTheSimulatorTakesStopTheStart) {
    fs::copy(TESSARO_SOURCE_DIR "/examples/nano", dir_, fs::copy_options::recursive);
    std::ofstream(dir_ / "Tessaro.ini", std::ios::app | std::ios::binary) << "\r\nevo len    :9\r\n";
    const ProgramRun result = run("", "");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "Evolution has started.\nIt may take a while until you see first results.\n"
                          "Setting 'evo len    :' is 9, above 'max. len   :' 5, so tessaro-mars refuses every "
                          "candidate as too long\nPress any key to end the program\n");
    EXPECT_FALSE(fs::exists(dir_ / "warrior.ini"));
    EXPECT_FALSE(fs::exists(dir_ / "soup"));
}

TEST_F(ProgramStart, ConfigurationErrorEndsWithNonZeroStatus) {
    std::ofstream(dir_ / "Tessaro.ini", std::ios::binary) << "evo len    :20\r\nSaveSoup   :5\r\n";
    const ProgramRun result = run("", "");  // no key at all: the wait returns at the end of the input
    EXPECT_NE(result.status, 0);
    EXPECT_EQ(result.out,
              "Evolution has started.\nIt may take a while until you see first results.\n"
              "'hillsize' is out of range\n'hillsize   :' is 0; allowed: 2 to 1000\n"
              "Invalid SaveSoup mode\n'SaveSoup   :' is 5; allowed: 0 to 2\n"
              "The simulator exmars of the setting \"mars       :\" cannot be started: no such program on the PATH; "
              "set 'mars       :' to tessaro-mars, which is built with this program\nPress any key to end the program\n");
    EXPECT_FALSE(fs::exists(dir_ / "warrior.ini"));
}

// An empty directory: the missing file is said once, and nothing that follows from it.
TEST_F(ProgramStart, MissingSettingsFileIsTheOnlyMessage) {
    const ProgramRun result = run("", "");
    EXPECT_NE(result.status, 0);
    EXPECT_EQ(result.out,
              "Evolution has started.\nIt may take a while until you see first results.\n"
              "No Tessaro.ini in this directory: copy one of the example directories (such as examples/nano) to "
              "begin\nPress any key to end the program\n");
    EXPECT_TRUE(fs::is_empty(dir_)) << "a directory without a run got a file";
}

// The nano example as shipped runs one island per core, each with the hill the example starts from.
TEST_F(ProgramStart, FirstRunOfTheNanoExampleCreatesAnIslandPerCoreEachWithItsHill) {
    fs::copy(TESSARO_SOURCE_DIR "/examples/nano", dir_, fs::copy_options::recursive);
    const std::string bot = scratch_.read("files/bot.red");
    ASSERT_FALSE(bot.empty());
    const ProgramRun result = run("", "q");
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    const int islands = tessaro::usableCores();
    const std::string count = islands == 1 ? std::string("1 island runs in island-1")
                                           : std::to_string(islands) + " islands run in island-1 to island-" +
                                                 std::to_string(islands);
    EXPECT_EQ(result.out.rfind("Evolution has started.\nIt may take a while until you see first results.\n" + count +
                                   "; index.htm here shows them all\n",
                               0),
              0u)
        << result.out;
    // The q stops island 1 at its first stop point; the others may admit a warrior or two before
    // they see the stop, so each hill is the ten starting warriors or what replaced some of them.
    for (int k = 1; k <= islands; ++k) {
        const fs::path island = dir_ / ("island-" + std::to_string(k));
        const std::string list = tessaro::testsupport::readBytes(island / "warrior.ini");
        std::size_t names = 0;
        for (std::size_t at = 0, end; (end = list.find("\r\n", at)) != std::string::npos; at = end + 2) {
            const std::string name = list.substr(at, end - at);
            ++names;
            EXPECT_TRUE(fs::exists(island / name)) << k << " " << name;
            if (name.rfind("bot", 0) == 0) {
                EXPECT_EQ(tessaro::testsupport::readBytes(island / name), bot) << k << " " << name;
            }
        }
        EXPECT_EQ(names, 10u) << k << "\n" << list;
    }
    EXPECT_FALSE(fs::exists(dir_ / ("island-" + std::to_string(islands + 1))));
    EXPECT_FALSE(fs::exists(dir_ / "warrior.ini"));
}

}  // namespace
