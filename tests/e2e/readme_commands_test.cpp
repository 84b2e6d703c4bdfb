// End-to-end: the shell blocks of the README's section "Taking a warrior to a hill", read from
// README.md at test time and run as written, one after the other in one shell, in a scratch
// checkout: the nano example as run/, build/bin beside it holding the built programs, a bench
// warrior standing in for topscore.red, and the example's judge set as the hill's warriors the
// user downloaded. Every command must succeed and print the lines the section speaks of.
#include <gtest/gtest.h>

#include <numeric>
#include <regex>

#include "e2e_directory.h"

namespace tessaro::e2e {
namespace {

const std::string kSection = "## Taking a warrior to a hill";

// The text of the section: from its heading to the next heading of the same level.
std::string readmeSection(const std::string& readme, const std::string& heading) {
    const std::size_t start = readme.find("\n" + heading + "\n");
    if (start == std::string::npos) return {};
    const std::size_t end = readme.find("\n## ", start + 1);
    return readme.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The command lines of the section's shell blocks (fenced as sh), in order.
std::vector<std::string> shellCommands(const std::string& section) {
    std::vector<std::string> commands;
    const std::string open = "```sh\n";
    for (std::size_t at = section.find(open); at != std::string::npos; at = section.find(open, at)) {
        at += open.size();
        const std::size_t close = section.find("```", at);
        if (close == std::string::npos) break;
        for (const std::string& line : splitLines(section.substr(at, close - at))) {
            if (!line.empty() && line[0] != '#') commands.push_back(line);
        }
        at = close + 3;
    }
    return commands;
}

std::string singleQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// What one command printed (standard output and error together) and its exit status.
struct CommandResult {
    std::string command;
    std::string output;
    int status = -1;
};

// Runs the commands in one bash from dir, with HOME and a PATH that holds none of our programs,
// each one's output and status marked apart.
std::vector<CommandResult> runCommands(const E2eDirectory& dir, const std::vector<std::string>& commands,
                                       const fs::path& home) {
    std::string script = "exec 2>&1\n";
    for (const std::string& command : commands) {
        script += "printf '@@command %s\\n' " + singleQuoted(command) + "\n" + command +
                  "\nprintf '@@status %d\\n' $?\n";
    }
    dir.write("readme.sh", script);
    const std::string shell = "cd '" + dir.str() + "' && env -i HOME='" + home.string() +
                              "' PATH=/usr/bin:/bin bash readme.sh > readme.out 2>&1";
    EXPECT_EQ(std::system(shell.c_str()), 0);
    std::vector<CommandResult> results;
    for (const std::string& line : splitLines(dir.read("readme.out"))) {
        if (line.rfind("@@command ", 0) == 0) {
            results.push_back({line.substr(10), {}, -1});
        } else if (line.rfind("@@status ", 0) == 0 && !results.empty()) {
            results.back().status = std::stoi(line.substr(9));
        } else if (!results.empty()) {
            results.back().output += line + "\n";
        }
    }
    return results;
}

// The scratch checkout: run/ is the nano example with a bench warrior as its topscore.red,
// build/bin the built programs, and the home directory holds the judge set as a downloaded set.
struct ScratchCheckout {
    E2eDirectory dir;
    fs::path home = dir / "home";
    ScratchCheckout() {
        fs::copy(TESSARO_SOURCE_DIR "/examples/nano", dir / "run", fs::copy_options::recursive);
        fs::copy_file(dir / "run" / "bench" / "mov_stone.red", dir / "run" / "topscore.red");
        fs::create_directories(dir / "build");
        fs::create_directory_symlink(fs::absolute(TESSARO_BIN_DIR), dir / "build" / "bin");
        fs::create_directories(home / "downloads");
        fs::copy(TESSARO_SOURCE_DIR "/examples/nano/judge", home / "downloads" / "nano-hill",
                 fs::copy_options::recursive);
    }
};

TEST(ReadmeCommands, TakingAWarriorToAHillRunsAsWritten) {
    const std::string section = readmeSection(readBytes(TESSARO_SOURCE_DIR "/README.md"), kSection);
    ASSERT_FALSE(section.empty()) << "README.md has no section " << kSection;
    const std::vector<std::string> commands = shellCommands(section);
    ASSERT_GE(commands.size(), 5u) << section;

    ScratchCheckout checkout;
    const std::vector<CommandResult> results = runCommands(checkout.dir, commands, checkout.home);
    ASSERT_EQ(results.size(), commands.size()) << checkout.dir.read("readme.out");
    int simulatorRuns = 0, benchTables = 0, allPositionScores = 0;
    for (const CommandResult& result : results) {
        SCOPED_TRACE(result.command + "\n" + result.output);
        EXPECT_EQ(result.status, 0);
        std::smatch m;
        if (result.command.rfind("tessaro-mars ", 0) == 0) {
            // "Results: 100 0 0": the first warrior's wins, the second's, the ties, of the -r rounds.
            ASSERT_TRUE(std::regex_search(result.output, m, std::regex("(^|\n)Results: (\\d+) (\\d+) (\\d+)\n")));
            EXPECT_EQ(std::stoi(m[2]) + std::stoi(m[3]) + std::stoi(m[4]), 100);
            ++simulatorRuns;
        } else if (result.command.rfind("tessaro-bench --all-positions ", 0) == 0) {
            EXPECT_TRUE(std::regex_search(result.output, std::regex("\nall-positions score [0-9.]+\n$")));
            ++allPositionScores;
        } else if (result.command.rfind("tessaro-bench ", 0) == 0) {
            // The total reads as the ;benchscore line under it.
            ASSERT_TRUE(std::regex_search(result.output, m,
                                          std::regex("\n  total +\\d+ +\\d+ +\\d+ +([0-9.]+)\n;benchscore ([0-9. ]{6}) "
                                                     "\\(bench 142 rounds\\)\n$")));
            EXPECT_EQ(m[1].str(), std::regex_replace(m[2].str(), std::regex(" +$"), ""));
            ++benchTables;
        }
    }
    EXPECT_EQ(simulatorRuns, 1);
    EXPECT_EQ(benchTables, 1);
    EXPECT_EQ(allPositionScores, 2);
    // The downloaded set was the one scored: its 21 warriors.
    EXPECT_NE(checkout.dir.read("readme.out").find("/downloads/nano-hill: 21 bench warriors"), std::string::npos)
        << checkout.dir.read("readme.out");
}

// The section says that an error names the file and that a failed ;assert such as
// ";assert CORESIZE==8000" is one at core size 80: the same commands with that line in the warrior.
TEST(ReadmeCommands, AFailedAssertIsAnErrorThatNamesTheFile) {
    const std::string section = readmeSection(readBytes(TESSARO_SOURCE_DIR "/README.md"), kSection);
    ASSERT_NE(section.find("`;assert CORESIZE==8000` at core size 80 is one"), std::string::npos);
    std::vector<std::string> commands;
    for (const std::string& command : shellCommands(section)) {
        if (command.rfind("tessaro-bench", 0) != 0) commands.push_back(command);
    }
    ScratchCheckout checkout;
    std::string warrior = checkout.dir.read("run/topscore.red");
    const std::size_t assertion = warrior.find(";assert CORESIZE==80\n");
    ASSERT_NE(assertion, std::string::npos);
    warrior.insert(assertion + std::string(";assert CORESIZE==80").size(), "00");
    checkout.dir.write("run/topscore.red", warrior);
    const std::vector<CommandResult> results = runCommands(checkout.dir, commands, checkout.home);
    ASSERT_FALSE(results.empty());
    const CommandResult& simulator = results.back();
    ASSERT_EQ(simulator.command.rfind("tessaro-mars ", 0), 0u) << simulator.command;
    EXPECT_NE(simulator.status, 0) << simulator.output;
    EXPECT_NE(simulator.output.find("topscore.red"), std::string::npos) << simulator.output;
    EXPECT_EQ(simulator.output.find("Results:"), std::string::npos) << simulator.output;
}

}  // namespace
}  // namespace tessaro::e2e
