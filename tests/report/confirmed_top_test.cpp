// Tests of the confirmed top score: which newcomers are confirmed and which replace topscore.red,
// the fights of a confirmation, its header line, the confirmation of each example's settings and
// the start-up confirmation of a topscore.red from before.
#include <gtest/gtest.h>

#include "platform/scripted_console.h"
#include "report/benchmark.h"
#include "report_test_support.h"

namespace tessaro {
namespace {

using testing::benchFightKey;
using testing::permutedFights;
using testsupport::ScriptedRunner;
using testing::TempWorkDir;

// Checks the second, stricter measure of a newcomer: after the benchmark's fight at one position,
// a promising warrior is fought over many positions, and only that confirmed score decides about
// topscore.red. ConfirmRun scripts one bench warrior with two result lines, one for each kind of
// fight, and passes a pointer to its confirmed top along with the usual state. The later tests
// call the parts directly: the settings of a confirmation, its header line written and read back,
// and the confirmation of an existing topscore.red at start-up. The description in the header line
// ties them together, since a score counts only under the same description.
const std::string newcomerText =
    ";redcode-nano\r\n;name Evo 7\r\n;author A\r\n;origin Paper 12\r\n;generation 3\r\n;benchscore (none)\r\n"
    "MOV.I $ 0, $ 1\r\n";

// The nano simulator settings: 71 positions of warrior 2, so 142 rounds in both orders.
const SimulatorParameters nanoSimulator{"fakemars", 80, 800, 80, 5, 5};
// Has to match the text confirmationFor builds from nanoSimulator and the leaf "bench", as it is
// used to read the score back from the file.
const std::string nanoDescription = "bench, every position and order, 142 rounds";

// One bench warrior, 100 rounds at the benchmark's position (3 x wins + ties is the bench score)
// and 142 over every position (the confirmed score is 100 / 142 of 3 x wins + ties).
struct ConfirmRun {
    // The two kinds of fight against the same file need separate keys: the plain path for the
    // benchmark, and the path with "-P " in front for the confirmation.
    ConfirmRun(const std::string& benchLine, const std::string& permutedLine) {
        work.write("Evo7.red", newcomerText);
        work.write("warriors/bench/a.red", "a\r\n");
        runner.script["warriors/bench/a.red"] = benchLine;
        runner.script["-P warriors/bench/a.red"] = permutedLine;
    }
    BenchSetup setup() const {
        BenchSetup s;
        s.workDir = work.str();
        s.benchDir = "warriors/bench";
        s.benchDirLeaf = "bench";
        s.masks = {"*.red"};
        // Written out by hand with the numbers of nanoSimulator; the confirmation builds its own
        // command from that object, so both have to be changed together.
        s.hillCommand = {"fakemars -s 80 -c 800 -l 5 -d 5 -b -k -r 100", 100};
        s.maxProcesses = 80;
        s.coreSize = 80;
        s.hillRounds = 100;
        // Setting this, together with the pointer given in run(), brings in the confirmed rule;
        // benchmark_test.cpp uses neither and gets the plain top score rule.
        s.confirmation = confirmationFor(nanoSimulator, "bench");
        return s;
    }
    // The pointer lets the call both read the confirmed top and replace it. An empty optional
    // means that no top warrior has been confirmed yet.
    BenchOutcome run() {
        return benchmarkWarrior(BenchNewcomer{"Evo7.red", "Paper 12", 3}, setup(), enableBench, topScore, runner,
                                console, &confirmedTop);
    }
    TempWorkDir work;
    ScriptedRunner runner{benchFightKey};
    ScriptedConsole console;
    std::int32_t enableBench = 1;
    // Higher than the 140 scored here, so a replacement shows that this value no longer decides
    // once confirmation is in use.
    float topScore = 193.0001f;  // a lucky one-position score of the top warrior
    std::optional<float> confirmedTop;
};

TEST(ConfirmedTop, ALuckyBenchScoreIsConfirmedAndReplacesOnlyWithAHigherConfirmedScore) {
    struct Case {
        const char* name;
        std::optional<float> confirmedTop;
        const char* permuted;            // the newcomer's every-position result
        bool confirmed;                  // it was fought over every position
        bool replaced;
        const char* confirmedLine;       // the console's second line; empty when not confirmed
    };
    // The bench score is 140 in every case, below the stored one-position top score of 193.
    const Case cases[] = {
        {"the first confirmed warrior", std::nullopt, "40 22", true, true, "Confirmed score = 100  new top score"},
        {"a bench score not above the confirmed top", 150.0f, "80 44", false, false, ""},
        {"a bench score equal to the confirmed top", 140.0f, "80 44", false, false, ""},
        {"lucky: confirms lower than the top", 120.0f, "40 22", true, false, "Confirmed score = 100  top score 120"},
        {"confirms equal to the top", 100.0f, "40 22", true, false, "Confirmed score = 100  top score 100"},
        {"confirms higher than the top", 120.0f, "60 33", true, true, "Confirmed score = 150  new top score"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfirmRun bench("40 20", c.permuted);
        bench.work.write("topscore.red", "old top\r\n");
        bench.confirmedTop = c.confirmedTop;
        const BenchOutcome outcome = bench.run();
        ASSERT_EQ(outcome.benchScore, 140.0f);
        EXPECT_EQ(permutedFights(bench.runner), c.confirmed ? 1u : 0u);
        EXPECT_EQ(outcome.confirmedScore.has_value(), c.confirmed);
        EXPECT_EQ(outcome.newTopScore, c.replaced);
        const std::string file = bench.work.read("Evo7.red");
        EXPECT_NE(file.find(";benchscore 140    (bench 100 rounds)\r\n"), std::string::npos) << file;
        // A newcomer that was confirmed but did not reach the top keeps its confirmed line all the
        // same.
        EXPECT_EQ(file.find(";confirmed ") != std::string::npos, c.confirmed) << file;
        ASSERT_GE(bench.console.lines().size(), 1u);
        EXPECT_EQ(bench.console.lines()[0], "Bench score = 140  Paper 12 Gen 3");
        if (c.confirmed) {
            ASSERT_EQ(bench.console.lines().size(), 2u);
            EXPECT_EQ(bench.console.lines()[1], c.confirmedLine);
        } else {
            EXPECT_EQ(bench.console.lines().size(), 1u);
        }
        if (c.replaced) {
            // The whole file is compared, so the copy must be made after both the bench line and
            // the confirmed line are written.
            EXPECT_EQ(bench.work.read("topscore.red"), file);
            EXPECT_EQ(bench.confirmedTop, outcome.confirmedScore);
            // The one-position top score follows the new top warrior even downwards, here from
            // 193.0001 to 140.0001.
            EXPECT_EQ(bench.topScore, static_cast<float>(140.0 + 0.0001));
        } else {
            EXPECT_EQ(bench.work.read("topscore.red"), "old top\r\n");
            EXPECT_EQ(bench.confirmedTop, c.confirmedTop);
            // When the top stays, both stored scores stay with it, including after a confirmation
            // that fell short.
            EXPECT_EQ(bench.topScore, 193.0001f);
        }
    }
}

TEST(ConfirmedTop, TheConfirmedScoreAndItsLineInTheNewcomersFile) {
    ConfirmRun bench("40 20", "60 33");
    const BenchOutcome outcome = bench.run();
    ASSERT_TRUE(outcome.confirmedScore.has_value());
    // 3 x 60 + 33 = 213 over 142 rounds, times 100, is exactly 150, so the float can be compared
    // directly.
    EXPECT_EQ(*outcome.confirmedScore, 150.0f);
    // The bench line stays as it is; the confirmed line follows it.
    EXPECT_EQ(bench.work.read("Evo7.red"),
              ";redcode-nano\r\n;name Evo 7\r\n;author A\r\n;origin Paper 12\r\n;generation 3\r\n"
              ";benchscore 140    (bench 100 rounds)\r\n;confirmed 150 (bench, every position and order, 142 "
              "rounds)\r\nMOV.I $ 0, $ 1\r\n");
    EXPECT_FALSE(bench.work.exists("warrior.tmp"));
    // The benchmark's fight at its position, then the confirmation's over every position in both
    // orders, the permutation seeded at the same position.
    ASSERT_EQ(bench.runner.seen.size(), 2u);
    // The round count changes from 100 to 142 and -P is added before the file names; the newcomer
    // is still named first. The seed position 40 is half of the core size 80.
    EXPECT_EQ(bench.runner.seen[1],
              (std::vector<std::string>{"fakemars", "-s", "80", "-c", "800", "-l", "5", "-d", "5", "-b", "-k", "-r",
                                        "142", "-p", "80", "-F", "40", "-P", "Evo7.red", "warriors/bench/a.red"}));
}

TEST(ConfirmedTop, EachExamplesSettingsGiveEveryPositionOrTheFixedSample) {
    struct Case {
        SimulatorParameters simulator;
        int rounds;
        int seed;
        const char* description;
    };
    // With core size s and length or distance d, warrior 2 has s - 2d + 1 positions, doubled for
    // the two orders. For 80 and 5 that is 71 x 2 = 142, for 800 and 20 it is 761 x 2 = 1522. For
    // 8000 and 100 it would be 7801 x 2 = 15602, so the fixed sample of 12000 is used instead.
    const Case cases[] = {
        {{"tessaro-mars", 80, 800, 80, 5, 5}, 142, 40, "nano, every position and order, 142 rounds"},
        {{"tessaro-mars", 800, 8000, 800, 20, 20}, 1522, 400, "nano, every position and order, 1522 rounds"},
        // -d 0 keeps the warriors -l apart.
        {{"tessaro-mars", 800, 8000, 800, 20, 0}, 1522, 400, "nano, every position and order, 1522 rounds"},
        {{"tessaro-mars", 8000, 80000, 8000, 100, 100}, confirmationSampleRounds, 4000,
         "nano, 12000 of the 15602 positions and orders from 4000"},
    };
    for (const Case& c : cases) {
        const Confirmation confirmation = confirmationFor(c.simulator, "nano");
        EXPECT_EQ(confirmation.command.rounds, c.rounds) << c.description;
        // The command must ask for the same number of rounds as the score is later divided by.
        EXPECT_EQ(confirmation.command.prefix, buildCommandPrefix(c.simulator, c.rounds)) << c.description;
        EXPECT_EQ(confirmation.seedPosition, c.seed) << c.description;
        EXPECT_EQ(confirmation.description, c.description);
    }
}

TEST(ConfirmedTop, TheLineIsPutAfterTheBenchLineOrReplacedAndReadBackByItsDescription) {
    struct Case {
        const char* name;
        const char* before;
        const char* after;
    };
    // With a bench line, the new line goes after the last one, not the first. Confirmed lines
    // already there are replaced where they stand, whatever their description, and no further line
    // is added after the bench line. Without either, only the comments before the first
    // instruction count, so ";late" does not attract it.
    const Case cases[] = {
        {"after the last bench line", ";name X\n;benchscore 1\nDAT 0\n;benchscore 2\nMOV 0, 1\n",
         ";name X\r\n;benchscore 1\r\nDAT 0\r\n;benchscore 2\r\n;confirmed 87.5 (d)\r\nMOV 0, 1\r\n"},
        {"in place of every one before", ";confirmed 3 (old)\n;benchscore 1\n;confirmed 4 (d)\n",
         ";confirmed 87.5 (d)\r\n;benchscore 1\r\n;confirmed 87.5 (d)\r\n"},
        {"after the opening comments", ";name X\n;author Y\nDAT 0\n;late\n",
         ";name X\r\n;author Y\r\n;confirmed 87.5 (d)\r\nDAT 0\r\n;late\r\n"},
        {"first when nothing opens with a comment", "DAT 0\n", ";confirmed 87.5 (d)\r\nDAT 0\r\n"},
    };
    for (const Case& c : cases) {
        TempWorkDir work;
        work.write("w.red", c.before);
        writeConfirmedLine(work.file("w.red"), work.str(), 87.5f, "d");
        EXPECT_EQ(work.read("w.red"), c.after) << c.name;
        // Reading back what was just written checks that writer and reader agree on the format,
        // also where the file holds the line twice.
        EXPECT_EQ(readConfirmedScore(work.file("w.red"), "d"), 87.5f) << c.name;
        EXPECT_FALSE(work.exists("warrior.tmp"));
    }
    TempWorkDir work;
    // Two confirmed lines with different descriptions: the reader has to pick by description, not
    // take the first it meets.
    work.write("w.red", ";confirmed 183.03 (bench, every position and order, 142 rounds)\r\n;confirmed x (d)\r\n");
    EXPECT_EQ(readConfirmedScore(work.file("w.red"), "bench, every position and order, 142 rounds"), 183.03f);
    // Confirmed another way, or no number: not this confirmation's score.
    EXPECT_EQ(readConfirmedScore(work.file("w.red"), "bench, every position and order, 1522 rounds"), std::nullopt);
    // The description fits, but "x" is not a number, so the result is empty rather than zero.
    EXPECT_EQ(readConfirmedScore(work.file("w.red"), "d"), std::nullopt);
    EXPECT_EQ(readConfirmedScore(work.file("missing.red"), "d"), std::nullopt);
    // Writing to a missing file must not create one, which would leave a warrior file holding
    // nothing but a header line.
    writeConfirmedLine(work.file("missing.red"), work.str(), 1.0f, "d");
    EXPECT_FALSE(work.exists("missing.red"));
}

TEST(ConfirmedTop, ATopWarriorFromBeforeIsConfirmedOnceAtStartUp) {
    struct Case {
        const char* name;
        const char* top;  // topscore.red; nothing when missing
        std::optional<float> score;
        bool fought;
    };
    // A fight here yields 100 from "40 22". The last row stores 183.03 instead, so getting that
    // value back proves it was read from the file and not fought again. The row with another bench
    // has a number too, but its description differs, so it is fought.
    const Case cases[] = {
        {"no topscore.red", nullptr, std::nullopt, false},
        {"from before: no confirmed line", ";name Old\r\n;benchscore 193.83 (bench 142 rounds)\r\nDAT 0\r\n", 100.0f,
         true},
        {"confirmed with another bench", ";benchscore 190 (bench 142 rounds)\r\n;confirmed 170 (old, 9 rounds)\r\n",
         100.0f, true},
        {"confirmed as this run confirms",
         ";benchscore 190 (bench 142 rounds)\r\n;confirmed 183.03 (bench, every position and order, 142 rounds)\r\n",
         183.03f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfirmRun bench("40 20", "40 22");
        if (c.top) bench.work.write("topscore.red", c.top);
        EXPECT_EQ(confirmTopWarrior(bench.setup(), bench.runner, bench.console), c.score);
        EXPECT_EQ(permutedFights(bench.runner), c.fought ? 1u : 0u);
        // Counts all fights, not only those over many positions: start-up must not repeat the
        // benchmark at its single position.
        EXPECT_EQ(bench.runner.seen.size(), c.fought ? 1u : 0u) << "no benchmark fight";
        if (c.fought) {
            EXPECT_EQ(bench.console.lines(), (std::vector<std::string>{"Confirmed score = 100  topscore.red"}));
            EXPECT_EQ(readConfirmedScore(bench.work.file("topscore.red"), nanoDescription), 100.0f);
            EXPECT_EQ(bench.runner.seen[0].back(), "warriors/bench/a.red");
            // The top warrior takes the newcomer's place, the last but one argument, with the
            // bench file after it.
            EXPECT_EQ(bench.runner.seen[0][bench.runner.seen[0].size() - 2], "topscore.red");
        } else {
            EXPECT_TRUE(bench.console.lines().empty());
        }
        // A start without topscore.red must not leave one behind.
        EXPECT_EQ(bench.work.exists("topscore.red"), c.top != nullptr);
        // Confirmed once: a second start reads the line and fights nothing more.
        if (c.top) {
            const std::size_t fights = bench.runner.seen.size();
            // The second call has to return the same score from the line the first one wrote; the
            // unchanged fight count shows that it came from there.
            EXPECT_EQ(confirmTopWarrior(bench.setup(), bench.runner, bench.console), c.score);
            EXPECT_EQ(bench.runner.seen.size(), fights);
        }
    }
}

}  // namespace
}  // namespace tessaro
