// Tests of the embedded runner: when it is chosen, and that it prints the same first line as the
// simulator program started as a child process.
#include "battle/embedded_runner.h"

#include <gtest/gtest.h>

#include <regex>

#include "battle/battle.h"
#include "hill/working_directory.h"

namespace tessaro {
namespace {

TEST(RunnerChoice, OurSimulatorIsEmbeddedWhereverItIs) {
    struct Case {
        std::string marsCommand;
        bool embedded;
    };
    const Case cases[] = {
        {"tessaro-mars", true},
        {"./build/bin/tessaro-mars", true},
        {"\"/opt/my tools/tessaro-mars\"", true},
        {"/usr/bin/tessaro-mars -S 10", true},
        {"exmars", false},
        {"pmars", false},
        {"tessaro-mars2", false},
        {"/opt/tessaro-mars/pmars", false},
        {"", false},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<BattleRunner> runner = makeBattleRunner(c.marsCommand);
        EXPECT_EQ(dynamic_cast<EmbeddedRunner*>(runner.get()) != nullptr, c.embedded) << c.marsCommand;
        EXPECT_EQ(dynamic_cast<ProcessRunner*>(runner.get()) != nullptr, !c.embedded) << c.marsCommand;
    }
}

using testing::WorkingDirectory;
using testing::writeFile;

// The same fights through both runners: the same first line, file names with blanks, quotes and
// shell characters included.
TEST(EmbeddedRunner, SameFirstLineAsTheSimulatorProgram) {
    WorkingDirectory dir;
    const std::string odd = "st one; $(touch pwned) \"q\" 'x' &`id`.red";
    writeFile(odd, ";redcode\n;name stone\n;assert 1\nmov.i $3, @3\nadd.ab #17, $2\njmp.b $-2, $0\ndat.f #0, #17\nend\n");
    writeFile("imp.red", ";redcode\n;name imp\n;assert 1\nmov.i $0, $1\nend\n");
    writeFile("clear.red", ";redcode\n;name clear\n;assert 1\nspl.b #0, #0\nmov.i $2, >-2\ndjn.f $-1, {-3\ndat.f #0, #0\nend\n");
    const std::string prefix = "tessaro-mars -s 80 -c 800 -l 5 -d 5 -b -k -r 142";
    struct Fight {
        std::optional<int> position;
        std::string first;
        std::string second;
    };
    const Fight fights[] = {{40, odd, "imp.red"}, {12, "clear.red", odd}, {std::nullopt, "imp.red", "clear.red"},
                            {69, "clear.red", "imp.red"}};
    ProcessRunner process;
    EmbeddedRunner embedded;
    const std::regex score("[0-9]+ [0-9]+");
    for (const Fight& f : fights) {
        std::vector<std::string> args = buildArguments(prefix, 80, f.position, f.first, f.second);
        const std::string inProcess = embedded.firstLine(args);
        args[0] = TESSARO_BIN_DIR "/tessaro-mars";
        const std::string child = process.firstLine(args);
        EXPECT_EQ(inProcess, child) << f.first << " " << f.second;
        EXPECT_TRUE(std::regex_match(child, score)) << child;
    }
    EXPECT_FALSE(std::filesystem::exists("pwned"));

    // A missing warrior: nothing on standard output from either, so all rounds are lost.
    std::vector<std::string> args = buildArguments(prefix, 80, 40, "imp.red", "missing.red");
    EXPECT_EQ(embedded.firstLine(args), "");
    EXPECT_EQ(parseScoreToken(embedded.firstLine(args), 142), (BattleResult{0, 0, 142}));
    args[0] = TESSARO_BIN_DIR "/tessaro-mars";
    EXPECT_EQ(process.firstLine(args), "");
}

TEST(EmbeddedRunner, WarriorFilesAreTakenInsideTheWorkingDirectory) {
    WorkingDirectory dir;
    std::filesystem::create_directory("run");
    writeFile("run/imp.red", ";redcode\n;name imp\n;assert 1\nmov.i $0, $1\nend\n");
    const std::vector<std::string> args =
        buildArguments("tessaro-mars -s 80 -c 800 -l 5 -d 5 -b -k -r 10", 80, 40, "imp.red", "imp.red");
    EmbeddedRunner inside("run");
    EXPECT_EQ(inside.firstLine(args), "0 10");
    EmbeddedRunner here;
    EXPECT_EQ(here.firstLine(args), "");
}

}  // namespace
}  // namespace tessaro
