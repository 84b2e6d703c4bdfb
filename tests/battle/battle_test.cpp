// Tests of reading a fight's result from the simulator's first line and of running fights
// through a runner, one at a time and in parallel.
#include "battle/battle.h"

#include <gtest/gtest.h>

#include <csignal>

#include "battle/battle_runner.h"
#include "platform/scripted_console.h"
#include "support/scripted_runner.h"

namespace tessaro {
namespace {

using testsupport::ScriptedRunner;

TEST(ParseScoreToken, FirstTokenOfTheFirstLine) {
    struct Case {
        std::string line;
        int rounds;
        BattleResult expected;
    };
    const Case cases[] = {
        {"37 5", 50, {37, 5, 8}},
        {"37", 50, {37, 0, 13}},
        {"   \t37 5", 50, {37, 5, 8}},
        {"37,5", 50, {37, 0, 13}},
        {"37\t5", 50, {37, 0, 13}},
        {"37 5 and further words", 50, {37, 5, 8}},
        {"37    5", 50, {37, 5, 8}},
        {"", 50, {0, 0, 50}},
        {"Error: cannot open tmp.red", 50, {0, 0, 50}},
        {"60 0", 50, {60, 0, -10}},  // more than the rounds: losses go negative
        {"2.5 3.5", 10, {2, 4, 4}},  // halves to even
        {"-3 1", 10, {-3, 1, 12}},
        {"1e1 0", 20, {10, 0, 10}},
        // Numbers beyond 32 bits saturate, and so do losses (found by fuzzing).
        {"2147483647 2147483647", 50, {2147483647, 2147483647, -2147483647 - 1}},
        {"-9e99 -9e99", 50, {-2147483647 - 1, -2147483647 - 1, 2147483647}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseScoreToken(c.line, c.rounds), c.expected) << '"' << c.line << '"';
}

// Prints "<index of the second file> 1".
RunOutput secondFileWinsOnce(const testsupport::Arguments& arguments, std::size_t) { return {arguments.back() + " 1", {}}; }

TEST(RunBattle, BuildsTheArgumentsAndParsesTheLine) {
    ScriptedRunner runner(secondFileWinsOnce);
    const BattleCommand command{"sim -s 80 -c 800 -l 5 -d 5 -b -k -r 20", 20};
    const BattleResult r = runBattle(runner, command, 80, 40, "first file.red", "7");
    EXPECT_EQ(r, (BattleResult{7, 1, 12}));
    ASSERT_EQ(runner.seen.size(), 1u);
    const std::vector<std::string> expected = {"sim", "-s", "80", "-c", "800", "-l", "5", "-d", "5", "-b", "-k",
                                               "-r", "20", "-p", "80", "-F", "40", "first file.red", "7"};
    EXPECT_EQ(runner.seen[0], expected);
}

TEST(RunBattles, ResultsInJobOrderWhateverTheWidth) {
    const BattleCommand command{"sim -r 100", 100};
    std::vector<BattleJob> jobs;
    for (int i = 0; i < 40; ++i) jobs.push_back(makeBattleJob(command, 8, i, "a.red", std::to_string(i)));
    for (const int width : {1, 3, 8, 0}) {
        ScriptedRunner runner(secondFileWinsOnce);
        const std::vector<BattleResult> results = runBattles(runner, jobs, width);
        ASSERT_EQ(results.size(), jobs.size());
        EXPECT_EQ(runner.seen.size(), jobs.size());
        for (int i = 0; i < 40; ++i) EXPECT_EQ(results[i], (BattleResult{i, 1, 99 - i})) << width;
    }
}

TEST(RunFailure, TheRunnersWordsOrAFirstLineWithoutANumber) {
    const struct {
        RunOutput output;
        std::string failure;
    } cases[] = {
        {{"37 5", ""}, ""},
        {{"  0", ""}, ""},
        {{"-3 x", ""}, ""},
        {{"", ""}, "printed no result"},
        {{"Error: cannot open tmp.red", ""}, "printed no result but \"Error: cannot open tmp.red\""},
        {{"x 5", ""}, "printed no result but \"x 5\""},
        {{"", "exited with status 3"}, "exited with status 3"},
        {{"37 5", "ended by signal 9"}, "ended by signal 9"},
    };
    for (const auto& c : cases) EXPECT_EQ(runFailure(c.output), c.failure) << c.output.firstLine;
}

TEST(ProcessFailure, InWords) {
    ProcessRun run;
    run.outcome = ProcessRun::Outcome::NotStarted;
    run.startError = ENOENT;
    EXPECT_EQ(processFailure(run, std::chrono::minutes(10)), "cannot be started: No such file or directory");
    run.outcome = ProcessRun::Outcome::TimedOut;
    EXPECT_EQ(processFailure(run, std::chrono::minutes(10)), "ran past the time limit of 600 seconds and was ended");
    run.outcome = ProcessRun::Outcome::Finished;
    run.exitStatus = 3 << 8;
    run.errorOutput = "Warning in a.red\n    Missing ';assert'\nError:\n        Unable to open file 'b.red'\n";
    EXPECT_EQ(processFailure(run, std::chrono::minutes(10)), "exited with status 3: Error: Unable to open file 'b.red'");
    run.errorOutput = "\n  usage: sim [options]  \n";
    EXPECT_EQ(processFailure(run, std::chrono::minutes(10)), "exited with status 3: usage: sim [options]");
    run.errorOutput = "Error in a.red line 6: 'dat 99999999999'\n        number beyond 32 bits\nNumber of errors: 1\n";
    EXPECT_EQ(processFailure(run, std::chrono::minutes(10)),
              "exited with status 3: Error in a.red line 6: 'dat 99999999999': number beyond 32 bits");
    run.exitStatus = SIGSEGV;  // ended by the signal
    run.errorOutput.clear();
    EXPECT_EQ(processFailure(run, std::chrono::minutes(10)), "ended by signal 11");
    run.exitStatus = 0;
    run.errorOutput = "Warning: nothing serious\n";
    EXPECT_EQ(processFailure(run, std::chrono::minutes(10)), "");
}

// The first failure of a hill cycle is printed with its command line, the rest only counted in one
// line at its end; a failed run still counts as every round lost.
TEST(RunFailures, FirstOnePrintedTheOthersCounted) {
    ScriptedConsole console;
    ScriptedRunner runner({"", "exited with status 1: cannot open b.red"});
    runner.failures().setConsole(&console);
    const BattleCommand command{"sim -r 10", 10};
    EXPECT_EQ(runBattle(runner, command, 8, 4, "a.red", "b.red"), (BattleResult{0, 0, 10}));
    std::vector<BattleJob> jobs;
    for (int i = 0; i < 5; ++i) jobs.push_back(makeBattleJob(command, 8, i, "a.red", "c.red"));
    runBattles(runner, jobs, 3);
    EXPECT_EQ(runner.failures().count(), 6);
    runner.failures().endHillCycle();
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{
                  "Simulator run failed (exited with status 1: cannot open b.red): sim -r 10 -p 8 -F 4 a.red b.red",
                  "(5 more simulator runs failed in this hill cycle)"}));

    // The next hill cycle starts afresh; a single failure needs no count line, none needs nothing.
    runBattle(runner, command, 8, std::nullopt, "soupwar1.red", "soupwar2.red");
    runner.failures().endHillCycle();
    runner.failures().endHillCycle();
    ASSERT_EQ(console.lines().size(), 3u);
    EXPECT_EQ(console.lines()[2],
              "Simulator run failed (exited with status 1: cannot open b.red): sim -r 10 -p 8 soupwar1.red soupwar2.red");
    runBattle(runner, command, 8, 1, "a.red", "b.red");
    runBattle(runner, command, 8, 2, "a.red", "b.red");
    runner.failures().endHillCycle();
    ASSERT_EQ(console.lines().size(), 5u);
    EXPECT_EQ(console.lines()[4], "(1 more simulator run failed in this hill cycle)");
}

// Every run failing since the start, across hill cycles, reaches the limit at its hundredth
// failure; one run that succeeded, early or late, means the failures never stop the run.
TEST(RunFailures, EveryRunFailedAfterAHundredFailuresWithNoSuccess) {
    const BattleCommand command{"sim -r 10", 10};
    ScriptedRunner failing({"", "exited with status 2: bad options"});
    for (int i = 1; i <= 99; ++i) {
        runBattle(failing, command, 8, 4, "a.red", "b.red");
        if (i % 30 == 0) failing.failures().endHillCycle();
    }
    EXPECT_FALSE(failing.failures().everyRunFailed());
    runBattles(failing, {makeBattleJob(command, 8, 4, "a.red", "b.red")}, 1);
    EXPECT_TRUE(failing.failures().everyRunFailed());
    EXPECT_EQ(failing.failures().everyRunFailedMessage(),
              "All 100 simulator runs since the start have failed, the first with: exited with status 2: bad options; "
              "the run stops (check the setting 'mars       :', the simulator settings and the hill's files)");

    // A run that ends well but prints no number is a failure too.
    for (const std::string& line : {std::string(""), std::string("no number")}) {
        ScriptedRunner silent({line, ""});
        for (int i = 0; i < 100; ++i) runBattle(silent, command, 8, 4, "a.red", "b.red");
        EXPECT_TRUE(silent.failures().everyRunFailed()) << line;
    }

    ScriptedRunner fine({"3 4", ""});
    runBattle(fine, command, 8, 4, "a.red", "b.red");
    for (int i = 0; i < 150; ++i) fine.failures().record("sim", "exited with status 1");
    EXPECT_FALSE(fine.failures().everyRunFailed());
}

}  // namespace
}  // namespace tessaro
