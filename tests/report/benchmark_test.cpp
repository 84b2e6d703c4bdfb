// Tests of the benchmark: the score and its file line, the console line, the top score rule,
// the disabling path, the order of the bench files and fights side by side against one at a time.
#include "report/benchmark.h"

#include <gtest/gtest.h>

#include "platform/scripted_console.h"
#include "report/newcomer_archive.h"
#include "report_test_support.h"
#include "warrior/warrior_header.h"

namespace tessaro {
namespace {

using testing::benchFightKey;
using testing::permutedFights;
using testsupport::ScriptedRunner;
using testing::TempWorkDir;

// Runs a scripted benchmark of one newcomer in a temporary working directory and checks what it
// leaves behind. BenchRun writes the newcomer and the bench files, scripts a result line for each
// bench file, and lends its switch and top score to benchmarkWarrior, which changes them in place.
// The tests then compare the outcome, those two variables, the console and the files, a fight of
// 100 rounds being worth 3 x wins + ties. Other tests call the line writer, the file search and
// the species copy directly. This text has bare LF line ends, so a rewritten file shows by its
// CRLF.
const std::string newcomerText =
    ";redcode-nano\n;name Evo 7\n;author A\n;origin Paper 12\n;generation 3\n;benchscore (none)\n"
    "MOV.I $ 0, $ 1\n";

BenchSetup setupFor(const TempWorkDir& work, int width = 1) {
    BenchSetup setup;
    setup.workDir = work.str();
    setup.benchDir = "warriors/bench";
    setup.benchDirLeaf = "bench";
    setup.masks = {"*.red", "*.war", "*.rc", "*.RED", "*.WAR", "*.RC"};
    setup.hillCommand = {"fakemars -s 81 -c 800 -l 5 -d 5 -b -k -r 100", 100};
    // The core size is odd on purpose of the position check: 81 / 2 has to be rounded down to the
    // 40 expected after -F. The prefix repeats the size as -s 81, so the two change together.
    setup.maxProcesses = 80;
    setup.coreSize = 81;
    // Must agree with the rounds in hillCommand for a plain run, since the score is scaled to 100
    // rounds by this number.
    setup.hillRounds = 100;
    setup.width = width;
    return setup;
}

const BenchNewcomer newcomer{"Evo7.red", "Paper 12", 3};

// Bench warriors by file name and the first line the stand-in simulator prints for each.
using Results = std::map<std::string, std::string>;

// A working directory with the newcomer and bench warriors whose results are scripted by name.
struct BenchRun {
    // The bench files hold only their own names, because no simulator reads them: the scripted
    // line alone decides a fight. The script key is the path relative to the working directory, as
    // it stands at the end of the command.
    explicit BenchRun(const Results& results) {
        work.write("Evo7.red", newcomerText);
        for (const auto& [name, line] : results) {
            work.write("warriors/bench/" + name, name + "\n");
            runner.script["warriors/bench/" + name] = line;
        }
    }
    BenchOutcome run(int width = 1) { return run(setupFor(work, width)); }
    // Takes a whole setup so that a test can change one field first. The switch and the top score
    // are read back from the members after the call.
    BenchOutcome run(const BenchSetup& setup) {
        return benchmarkWarrior(newcomer, setup, enableBench, topScore, runner, console);
    }
    TempWorkDir work;
    ScriptedRunner runner{benchFightKey};
    ScriptedConsole console;
    std::int32_t enableBench = 1;
    float topScore = 0.0f;
};

// The fights score 3 x 60 + 10 = 190 and 3 x 20 + 30 = 90, so their mean is 140.
TEST(Benchmark, TwoBenchWarriorsAverage140WrittenPrintedAndMadeTop) {
    BenchRun bench({{"a.red", "60 10"}, {"b.red", "20 30"}});
    const BenchOutcome outcome = bench.run();
    // Binds the members of BenchRun by position, so a member added, removed or moved there has to
    // be followed here and in the test without bench warriors.
    const auto& [work, runner, console, enableBench, topScore] = bench;

    EXPECT_EQ(outcome.benchScore, 140.0f);
    EXPECT_TRUE(outcome.benchmarked);
    EXPECT_TRUE(outcome.newTopScore);
    EXPECT_EQ(enableBench, 1);
    // The stored top lies slightly above the score reached. Near 140 a float still tells steps of
    // about 0.000015 apart, so the added 0.0001 is not lost.
    EXPECT_EQ(topScore, static_cast<float>(140.0 + 0.0001));
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_EQ(console.lines()[0], "Bench score = 140  Paper 12 Gen 3");
    const std::string expected =
        ";redcode-nano\r\n;name Evo 7\r\n;author A\r\n;origin Paper 12\r\n;generation 3\r\n"
        ";benchscore 140    (bench 100 rounds)\r\nMOV.I $ 0, $ 1\r\n";
    EXPECT_EQ(work.read("Evo7.red"), expected);
    // The copy already carries the new bench line, so topscore.red must be taken after the
    // newcomer's file is rewritten.
    EXPECT_EQ(work.read("topscore.red"), expected);
    EXPECT_FALSE(work.exists("warrior.tmp"));
    // Newcomer first, at floor(81 / 2), the bench file second (in directory order).
    ASSERT_EQ(runner.seen.size(), 2u);
    std::vector<std::string> fight = {"fakemars", "-s", "81", "-c", "800", "-l", "5", "-d", "5", "-b", "-k",
                                      "-r", "100", "-p", "80", "-F", "40", "Evo7.red", "warriors/bench/a.red"};
    // Directory order is not fixed, so the test finds out which file was fought first and then
    // expects the other one in the remaining place.
    const bool aFirst = runner.seen[0].back() == "warriors/bench/a.red";
    EXPECT_EQ(runner.seen[aFirst ? 0 : 1], fight);
    fight.back() = "warriors/bench/b.red";
    EXPECT_EQ(runner.seen[aFirst ? 1 : 0], fight);
}

TEST(Benchmark, FailedRunCountsZeroInTheAverage) {
    // The empty line stands for a run that printed no result. It adds nothing to the sum but still
    // counts as one of the three fights.
    BenchRun bench({{"a.red", "50 0"}, {"b.red", "0 50"}, {"c.red", ""}});
    BenchSetup setup = setupFor(bench.work);
    // Only the rounds used for scoring change; the command still says -r 100, which the scripted
    // runner does not act on.
    setup.hillRounds = 50;
    const BenchOutcome outcome = bench.run(setup);
    // (150 + 50 + 0) / 3 fights, per 100 rounds of 50.
    EXPECT_EQ(outcome.benchScore, static_cast<float>(2.0 * (200.0 / 3.0)));
    // The console shows seven significant digits, while the file's field below is cut to six
    // characters: 133.3333 against 133.33.
    EXPECT_EQ(bench.console.lines().at(0), "Bench score = 133.3333  Paper 12 Gen 3");
    EXPECT_NE(bench.work.read("Evo7.red").find(";benchscore 133.33 (bench 50 rounds)\r\n"), std::string::npos);
}

TEST(Benchmark, BenchLineFieldIsCutOrPaddedToSixCharacters) {
    struct Case {
        float score;
        const char* leaf;
        int rounds;
        const char* line;
    };
    // The score fills exactly six characters: 87.33333 is cut to 87.333, and 150 gets three
    // spaces, followed by the separating space. An empty leaf leaves its own separating space
    // behind, hence "( 100 rounds)".
    const Case cases[] = {
        {87.33333f, "bench", 100, ";benchscore 87.333 (bench 100 rounds)"},
        {150.0f, "bench", 100, ";benchscore 150    (bench 100 rounds)"},
        {0.0f, "bench", 200, ";benchscore 0      (bench 200 rounds)"},
        {150.0f, "", 100, ";benchscore 150    ( 100 rounds)"},
        {299.5f, "nano bench", 7, ";benchscore 299.5  (nano bench 7 rounds)"},
    };
    for (const Case& c : cases) EXPECT_EQ(benchLineText(c.score, c.leaf, c.rounds), c.line) << c.score;
}

TEST(Benchmark, EveryBenchLineIsReplacedOtherLinesKept) {
    TempWorkDir work;
    // Mixes CRLF, LF and a last line with no line end; all come out as CRLF. The line ";benchscor
    // x" is one letter short of the mark and has to survive.
    work.write("w.red", ";benchscore (none)\r\nDAT 0\n;benchscore old\n;benchscor x\nlast");
    writeBenchLine(work.file("w.red"), work.str(), 87.33333f, "bench", 100);
    EXPECT_EQ(work.read("w.red"),
              ";benchscore 87.333 (bench 100 rounds)\r\nDAT 0\r\n;benchscore 87.333 (bench 100 rounds)\r\n"
              ";benchscor x\r\nlast\r\n");
    work.write("plain.red", "MOV 0, 1\r\n");
    writeBenchLine(work.file("plain.red"), work.str(), 1.0f, "bench", 100);
    EXPECT_EQ(work.read("plain.red"), "MOV 0, 1\r\n");
    // A missing file is passed over quietly: neither it nor the temporary file may appear.
    writeBenchLine(work.file("gone.red"), work.str(), 1.0f, "bench", 100);
    EXPECT_FALSE(work.exists("gone.red"));
    EXPECT_FALSE(work.exists("warrior.tmp"));
}

TEST(Benchmark, TopScoreReplacedOnlyByAGreaterScore) {
    struct Case {
        float storedTop;
        bool replaced;
    };
    // The bench score is 140 in every case.
    const Case cases[] = {
        {static_cast<float>(140.0 + 0.0001), false},  // the same score again
        {140.0f, false},                              // equal to the stored value
        {139.99f, true},
        {0.0f, true},
    };
    for (const Case& c : cases) {
        BenchRun bench(Results{{"a.red", "40 20"}});
        bench.work.write("topscore.red", "old top\r\n");
        bench.topScore = c.storedTop;
        const BenchOutcome outcome = bench.run();
        ASSERT_EQ(outcome.benchScore, 140.0f);
        EXPECT_EQ(outcome.newTopScore, c.replaced) << c.storedTop;
        EXPECT_EQ(bench.topScore, c.replaced ? static_cast<float>(140.0 + 0.0001) : c.storedTop);
        // Compares two truth values, so the old file must be intact exactly when no replacement
        // was expected.
        EXPECT_EQ(bench.work.read("topscore.red") == "old top\r\n", !c.replaced);
    }
}

TEST(Benchmark, WithoutBenchWarriorsBenchmarkingIsSwitchedOff) {
    BenchRun bench(Results{});
    bench.work.write("warriors/bench/readme.txt", "not a warrior\n");
    // Matches *.red but begins with a dot, so the search must pass it over; readme.txt fails on
    // the masks instead. With neither counted, the directory is empty of warriors.
    bench.work.write("warriors/bench/.hidden.red", "hidden\n");
    const BenchOutcome outcome = bench.run();
    const auto& [work, runner, console, enableBench, topScore] = bench;
    EXPECT_EQ(outcome.benchScore, 0.0f);
    EXPECT_FALSE(outcome.benchmarked);
    EXPECT_EQ(enableBench, 0);
    EXPECT_EQ(topScore, 0.0f);
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_EQ(console.lines()[0], "(bench warriors removed, disabling benchmarking)");
    EXPECT_TRUE(runner.seen.empty());
    // Equal down to the LF line ends and the "(none)" line, which shows that the newcomer's file
    // was not rewritten at all.
    EXPECT_EQ(work.read("Evo7.red"), newcomerText);
    EXPECT_FALSE(work.exists("topscore.red"));
}

TEST(Benchmark, BenchFilesMaskAfterMaskAndDirectoriesSkipped) {
    TempWorkDir work;
    work.write("warriors/bench/x.rc", "x\n");
    work.write("warriors/bench/y.RED", "y\n");
    work.write("warriors/bench/z.war", "z\n");
    work.write("warriors/bench/w.red", "w\n");
    // A directory whose name fits the first mask must still not be taken for a warrior.
    std::filesystem::create_directories(work.file("warriors/bench/dir.red"));
    // The order follows the list of masks, not the names: red, war, rc, then RED. Masks are
    // case-sensitive, so y.RED is found by *.RED alone and appears once, at the end.
    EXPECT_EQ(findBenchFiles(setupFor(work)),
              (std::vector<std::string>{"warriors/bench/w.red", "warriors/bench/z.war", "warriors/bench/x.rc",
                                        "warriors/bench/y.RED"}));
}

TEST(Benchmark, SideBySideGivesTheSameFilesAndScoreAsOneAtATime) {
    struct Result {
        BenchOutcome outcome;
        float topScore;
        std::string file, top;
        std::vector<std::string> lines;
    };
    // Everything is built afresh for each width, so the two runs share no files, top score or
    // console.
    auto runWith = [](int width) {
        Results results;
        for (int i = 0; i < 23; ++i) {
            const std::string name = "b" + std::to_string(i) + (i % 3 == 0 ? ".war" : ".red");
            // Gives the files differing results, such as "29 0" for i = 10, so that a result
            // credited to the wrong place or lost has a chance to show.
            results[name] = std::to_string(i * 7 % 41) + " " + std::to_string(i % 5);
        }
        BenchRun bench(results);
        // The 23 fights sum to 3 x 418 + 43 = 1297, a mean of about 56.4. That beats 50, so both
        // runs write a topscore.red to compare.
        bench.topScore = 50.0f;
        const BenchOutcome outcome = bench.run(width);
        return Result{outcome, bench.topScore, bench.work.read("Evo7.red"), bench.work.read("topscore.red"),
                      bench.console.lines()};
    };
    const Result one = runWith(1);
    const Result many = runWith(8);
    EXPECT_GT(one.outcome.benchScore, 0.0f);
    // Exact float equality is meant: the order in which parallel fights finish must not alter even
    // the last digit.
    EXPECT_EQ(one.outcome.benchScore, many.outcome.benchScore);
    EXPECT_EQ(one.topScore, many.topScore);
    EXPECT_EQ(one.file, many.file);
    EXPECT_EQ(one.top, many.top);
    EXPECT_EQ(one.lines, many.lines);
}

TEST(SpeciesArchive, CopyGoesIntoACreatedSpeciesDirectoryAndReplaces) {
    TempWorkDir work;
    work.write("Evo7.red", "first\r\n");
    EXPECT_TRUE(archiveSpecies(work.str(), "Evo7.red"));
    EXPECT_EQ(work.read("species/Evo7.red"), "first\r\n");
    work.write("Evo7.red", "second\r\n");
    EXPECT_TRUE(archiveSpecies(work.str(), "Evo7.red"));
    EXPECT_EQ(work.read("species/Evo7.red"), "second\r\n");
    // A missing source is reported as false and leaves no empty copy behind.
    EXPECT_FALSE(archiveSpecies(work.str(), "missing.red"));
    EXPECT_FALSE(work.exists("species/missing.red"));
}

}  // namespace
}  // namespace tessaro
