// Tests of the embedded runner: when it is chosen, and that it prints the same first line as the
// simulator program started as a child process.
#include "battle/embedded_runner.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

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
        const std::vector<std::string> args = buildArguments(prefix, 80, f.position, f.first, f.second);
        std::vector<std::string> childArgs = args;
        childArgs[0] = TESSARO_BIN_DIR "/tessaro-mars";
        std::string inProcess = embedded.run(args).firstLine;
        std::string child = process.run(childArgs).firstLine;
        // Without a position both draw theirs from the clock's second, which may tick between the
        // two runs (a slow build); it cannot tick twice in a row that quickly.
        for (int again = 0; again < 2 && !f.position && inProcess != child; ++again) {
            inProcess = embedded.run(args).firstLine;
            child = process.run(childArgs).firstLine;
        }
        EXPECT_EQ(inProcess, child) << f.first << " " << f.second;
        EXPECT_TRUE(std::regex_match(child, score)) << child;
    }
    EXPECT_FALSE(std::filesystem::exists("pwned"));

    // A missing warrior: nothing on standard output from either, so all rounds are lost.
    std::vector<std::string> args = buildArguments(prefix, 80, 40, "imp.red", "missing.red");
    EXPECT_EQ(embedded.run(args).firstLine, "");
    EXPECT_EQ(parseScoreToken(embedded.run(args).firstLine, 142), (BattleResult{0, 0, 142}));
    args[0] = TESSARO_BIN_DIR "/tessaro-mars";
    EXPECT_EQ(process.run(args).firstLine, "");
}

// A refused run is a failure naming the file, the same through both runners, and nothing reaches
// our standard error (a missing hill file used to flood it at every fight).
TEST(EmbeddedRunner, ARefusedRunNamesTheFileInsteadOfPrintingOnStandardError) {
    WorkingDirectory dir;
    writeFile("imp.red", ";redcode\n;name imp\nmov.i $0, $1\nend\n");  // no ;assert: a warning first
    const std::string prefix = "tessaro-mars -s 80 -c 800 -l 5 -d 5 -b -k -r 10";
    std::vector<std::string> args = buildArguments(prefix, 80, 40, "imp.red", "missing.red");
    EmbeddedRunner embedded;
    ::testing::internal::CaptureStderr();
    const RunOutput inProcess = embedded.run(args);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(inProcess.firstLine, "");
    EXPECT_EQ(inProcess.failure, "tessaro-mars refused the run with status 3: Error: Unable to open file 'missing.red'");
    args[0] = TESSARO_BIN_DIR "/tessaro-mars";
    ProcessRunner process;
    ::testing::internal::CaptureStderr();
    const RunOutput child = process.run(args);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(child.failure, "exited with status 3: Error: Unable to open file 'missing.red'");

    // A run that goes well has no failure, its warnings notwithstanding.
    args = buildArguments(prefix, 80, 40, "imp.red", "imp.red");
    EXPECT_EQ(embedded.run(args).failure, "");
    EXPECT_EQ(runFailure(embedded.run(args)), "");
}

// Startable means tessaro-mars (in-process, wherever it is said to be) or an executable program.
TEST(RunnerChoice, ASimulatorThatCannotBeStartedIsNamed) {
    WorkingDirectory dir;
    EXPECT_EQ(simulatorStartError("tessaro-mars"), "");
    EXPECT_EQ(simulatorStartError("/nowhere/tessaro-mars -S 5"), "");
    EXPECT_EQ(simulatorStartError("sh"), "");
    const std::string wayOut = "; set 'mars       :' to tessaro-mars, which is built with this program";
    EXPECT_EQ(simulatorStartError("exmars"),
              "The simulator exmars of the setting \"mars       :\" cannot be started: no such program on the PATH" +
                  wayOut);
    EXPECT_EQ(simulatorStartError("./pmars"),
              "The simulator ./pmars of the setting \"mars       :\" cannot be started: no executable file of that name" +
                  wayOut);
    EXPECT_EQ(simulatorStartError(""),
              "The simulator (none) of the setting \"mars       :\" cannot be started: no such program on the PATH" +
                  wayOut);
}

TEST(EmbeddedRunner, WarriorFilesAreTakenInsideTheWorkingDirectory) {
    WorkingDirectory dir;
    std::filesystem::create_directory("run");
    writeFile("run/imp.red", ";redcode\n;name imp\n;assert 1\nmov.i $0, $1\nend\n");
    const std::vector<std::string> args =
        buildArguments("tessaro-mars -s 80 -c 800 -l 5 -d 5 -b -k -r 10", 80, 40, "imp.red", "imp.red");
    EmbeddedRunner inside("run");
    EXPECT_EQ(inside.run(args).firstLine, "0 10");
    EmbeddedRunner here;
    EXPECT_EQ(here.run(args).firstLine, "");
}

// A hill warrior is assembled once while its bytes stay the same; a file rewritten with other bytes
// of the same size, and given back its old time stamp (as within one clock tick), gives the new result.
TEST(EmbeddedRunner, AssembledWarriorsAreKeptByTheirBytesOnly) {
    WorkingDirectory dir;
    writeFile("imp.red", ";redcode\n;name imp\n;assert 1\nmov.i $0, $1\nend\n");
    writeFile("w.red", ";redcode\n;name w\n;assert 1\nmov.i $0, $1\nend\n");
    const std::vector<std::string> args =
        buildArguments("tessaro-mars -s 80 -c 800 -l 5 -d 5 -b -k -r 10", 80, 40, "w.red", "imp.red");
    EmbeddedRunner runner;
    for (int fight = 0; fight < 4; ++fight) EXPECT_EQ(runner.run(args).firstLine, "0 10");
    EXPECT_EQ(runner.cache().assemblies(), 4u);  // both files at their first and second fight only

    struct stat before {};
    ASSERT_EQ(::stat("w.red", &before), 0);
    writeFile("w.red", ";redcode\n;name w\n;assert 1\ndat.f $0, $1\nend\n");
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, "w.red", times, 0), 0);
    struct stat after {};
    ASSERT_EQ(::stat("w.red", &after), 0);
    ASSERT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(runner.run(args).firstLine, "0 0");  // the DAT dies at once: every round lost
    EXPECT_EQ(runner.cache().assemblies(), 5u);
}

TEST(AssembledWarriorCache, KeptFromTheSecondSightingBoundedAndKeyedByTheParametersToo) {
    AssembledWarriorCache cache(2);
    mars::MatchParameters params;
    const std::string a = "mov.i $0, $1\n", b = "dat.f $0, $0\n", c = "spl.b $0, $0\n";
    // Seen once, nothing is kept; the second assembly keeps it; the third is a hit.
    for (const std::string* bytes : {&a, &a, &a, &b, &b}) cache.assemble(*bytes, params);
    EXPECT_EQ(cache.assemblies(), 4u);
    EXPECT_EQ(cache.size(), 2u);
    cache.assemble(a, params);  // a is now the most recently used
    cache.assemble(c, params);
    cache.assemble(c, params);  // c is kept, b goes
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.assemblies(), 6u);
    cache.assemble(a, params);
    cache.assemble(c, params);
    EXPECT_EQ(cache.assemblies(), 6u);
    cache.assemble(b, params);
    EXPECT_EQ(cache.assemblies(), 7u);
    // The same bytes under another core size are another warrior (its fields are taken modulo the core).
    mars::MatchParameters small = params;
    small.coreSize = 80;
    const auto large = cache.assemble("mov.i $0, $-1\n", params);
    const auto little = cache.assemble("mov.i $0, $-1\n", small);
    EXPECT_EQ(large->warrior.code.at(0).bValue, 7999);
    EXPECT_EQ(little->warrior.code.at(0).bValue, 79);
}

// The candidate's bytes as just written are fought as they are: the file on disk is not read.
TEST(EmbeddedRunner, AKnownFileIsTakenFromMemory) {
    WorkingDirectory dir;
    writeFile("imp.red", ";redcode\n;name imp\n;assert 1\nmov.i $0, $1\nend\n");
    writeFile("tmp.red", ";redcode\n;name w\n;assert 1\ndat.f $0, $1\nend\n");
    const std::string imp = ";redcode\n;name w\n;assert 1\nmov.i $0, $1\nend\n";
    const std::vector<std::string> args =
        buildArguments("tessaro-mars -s 80 -c 800 -l 5 -d 5 -b -k -r 10", 80, 40, "tmp.red", "imp.red");
    const KnownFile candidate{"tmp.red", imp};
    EmbeddedRunner runner;
    EXPECT_EQ(runner.run(args, {&candidate, 1}).firstLine, "0 10");
    EXPECT_EQ(runner.run(args).firstLine, "0 0");
    ProcessRunner process;  // a process reads the file, whatever the caller holds
    std::vector<std::string> child = args;
    child[0] = TESSARO_BIN_DIR "/tessaro-mars";
    EXPECT_EQ(process.run(child, {&candidate, 1}).firstLine, "0 0");

    // Both files known, as for the soup's two battle files: memory holds two imps (every round a
    // tie), the disk two dat warriors (the one that moves first dies first; the starters alternate).
    writeFile("imp.red", ";redcode\n;name w\n;assert 1\ndat.f $0, $1\nend\n");
    const KnownFile both[] = {{"tmp.red", imp}, {"imp.red", imp}};
    EXPECT_EQ(runner.run(args, both).firstLine, "0 10");
    EXPECT_EQ(runner.run(args).firstLine, "5 0");
}

// Rounds spread over the pool give the sequential line (recorded with the reference simulator),
// with and without P-space: the switcher plays its imp after a round it did not lose, else its stone.
TEST(EmbeddedRunner, ParallelRoundsGiveTheSequentialLine) {
    WorkingDirectory dir;
    writeFile("stone.red", ";redcode\n;name stone\n;assert 1\nmov.i $3, @3\nadd.ab #17, $2\njmp.b $-2, $0\ndat.f #0, #17\nend\n");
    writeFile("imp.red", ";redcode\n;name imp\n;assert 1\nmov.i $0, $1\nend\n");
    writeFile("switch.red", ";redcode\n;name switch\n;assert 1\nldp.ab #0, #0\njmz.b $3, $-1\nmov.i $0, $1\n"
                            "dat.f #0, #0\nmov.i $3, @3\nadd.ab #17, $2\njmp.b $-2, $0\ndat.f #0, #17\nend\n");
    struct Fight {
        const char* first;
        const char* second;
        const char* options;
        const char* line;
    };
    const Fight fights[] = {{"stone.red", "imp.red", "", "16 67"},
                            {"stone.red", "imp.red", " -P", "22 66"},
                            {"switch.red", "stone.red", "", "58 47"},
                            {"switch.red", "stone.red", " -P", "59 41"}};
    EmbeddedRunner sequential;
    EmbeddedRunner parallel;
    parallel.setRoundWidth(8);
    for (const Fight& f : fights) {
        const std::vector<std::string> args = buildArguments(
            std::string("tessaro-mars -s 80 -c 800 -l 10 -d 10 -b -k -r 142") + f.options, 80, 33, f.first, f.second);
        EXPECT_EQ(sequential.run(args).firstLine, f.line) << f.first << f.options;
        EXPECT_EQ(parallel.run(args).firstLine, f.line) << f.first << f.options;
    }
}

}  // namespace
}  // namespace tessaro
