// Tests of the simulator's command prefixes, command lines, argument vectors and position draw.
#include "battle/battle_command.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "platform/random_source.h"

namespace tessaro {
namespace {

// Follows a simulator command from its settings to the words passed to a process, then checks the
// position drawn for the second warrior. The prefix holds the settings shared by many fights, and
// the command line or argument vector adds what differs: the -p value, an optional -F position and
// two file names. The example's margin is 100 + 100 = 200, which the position tests build on.
SimulatorParameters exampleSimulator() {
    return {.marsCommand = "exmars", .coreSize = 800, .maxCycles = 900, .maxProcesses = 800, .maxLength = 100,
            .minDistance = 100};
}

TEST(CommandPrefix, PiecesInOrderWithPlainNumbers) {
    SimulatorParameters s = exampleSimulator();
    EXPECT_EQ(buildCommandPrefix(s, 50), "exmars -s 800 -c 900 -l 100 -d 100 -b -k -r 50");
    s.marsCommand = "\"/opt/my mars/pmars\"";
    s.minDistance = -3;
    EXPECT_EQ(buildCommandPrefix(s, 7), "\"/opt/my mars/pmars\" -s 800 -c 900 -l 100 -d -3 -b -k -r 7");
}

TEST(CommandPrefix, ThreePrefixesAndSoupFallback) {
    const SimulatorParameters s = exampleSimulator();
    // A soup round count of 0 falls back to the first count, 50; the 20 below is used as given.
    CommandPrefixes p = buildCommandPrefixes(s, 50, 100, 0);
    EXPECT_EQ(p.evoCommand.rounds, 50);
    EXPECT_EQ(p.hillCommand.rounds, 100);
    EXPECT_EQ(p.soupCommand.rounds, 50);
    EXPECT_EQ(p.hillCommand.prefix, buildCommandPrefix(s, 100));
    EXPECT_EQ(p.soupCommand.prefix, buildCommandPrefix(s, 50));
    p = buildCommandPrefixes(s, 50, 100, 20);
    EXPECT_EQ(p.soupCommand.rounds, 20);
    EXPECT_EQ(p.soupCommand.prefix, buildCommandPrefix(s, 20));
}

TEST(CommandLine, CandidateExampleAndSoupLine) {
    const SimulatorParameters s = exampleSimulator();
    const std::string prefix = buildCommandPrefix(s, 50);
    EXPECT_EQ(buildCommandLine(prefix, 800, 432, "tmp.red", "bot1.red"),
              "exmars -s 800 -c 900 -l 100 -d 100 -b -k -r 50 -p 800 -F 432 tmp.red bot1.red");
    EXPECT_EQ(buildCommandLine(prefix, 800, std::nullopt, "soupwar1.red", "soupwar2.red"),
              "exmars -s 800 -c 900 -l 100 -d 100 -b -k -r 50 -p 800 soupwar1.red soupwar2.red");
}

TEST(CommandLine, ArgumentsSplitLikeTheTextButFileNamesStayWhole) {
    const SimulatorParameters s = exampleSimulator();
    const std::string prefix = buildCommandPrefix(s, 50);
    const std::vector<std::string> expected = {"exmars", "-s", "800", "-c", "900", "-l", "100", "-d", "100",
                                               "-b", "-k", "-r", "50", "-p", "800", "-F", "432",
                                               "tmp.red", "bot1.red"};
    EXPECT_EQ(buildArguments(prefix, 800, 432, "tmp.red", "bot1.red"), expected);
    // Splitting the text gives the same words only because these file names contain no blanks.
    EXPECT_EQ(splitCommandText(buildCommandLine(prefix, 800, 432, "tmp.red", "bot1.red")), expected);

    // Holds quotes, blanks and shell characters, all of which must arrive as one untouched
    // argument.
    const std::string odd = "my \"war\"; rm -rf $HOME `x` *.red";
    const std::vector<std::string> args = buildArguments(prefix, 800, std::nullopt, odd, "b c.red");
    // The prefix makes 13 words and -p with its value 2 more, so the file names sit at 15 and 16.
    ASSERT_EQ(args.size(), 17u);
    EXPECT_EQ(args[15], odd);
    EXPECT_EQ(args[16], "b c.red");
}

TEST(CommandLine, QuotesDelimitTheProgramPath) {
    struct Case {
        std::string text;
        std::vector<std::string> words;
    };
    // Blanks and tabs outside quotes separate words, and the quotes themselves are dropped. An
    // empty pair of quotes still makes one empty word, whereas empty text makes none.
    const Case cases[] = {
        {"exmars", {"exmars"}},
        {"\"/opt/my mars/pmars\" -s 8", {"/opt/my mars/pmars", "-s", "8"}},
        {"  pmars \t-b  ", {"pmars", "-b"}},
        {"\"\"", {""}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitCommandText(c.text), c.words) << c.text;
}

TEST(FixedPosition, UniformOverTheAllowedRange) {
    const SimulatorParameters s = exampleSimulator();
    RandomSource random(7);
    std::set<int> seen;
    // The allowed positions are 200 to 800 - 200 - 1 = 599, which is 400 values. With 20000 draws
    // each is expected about 50 times, so one left unseen points to a wrong range rather than to
    // chance.
    for (int i = 0; i < 20000; ++i) {
        const int p = drawFixedPosition(s, random);
        ASSERT_GE(p, 200);
        ASSERT_LE(p, 599);
        seen.insert(p);
    }
    EXPECT_EQ(seen.size(), 400u);
}

TEST(FixedPosition, TooSmallCoreIsNotGuarded) {
    SimulatorParameters s = exampleSimulator();
    s.coreSize = 300;  // span 300 - 400 = -100
    RandomSource random(3);
    for (int i = 0; i < 1000; ++i) {
        // The negative span counts down from the margin: 200 + 0 is the upper end and 200 - 100 =
        // 100 the lower.
        const int p = drawFixedPosition(s, random);
        ASSERT_GE(p, 100);
        ASSERT_LE(p, 200);
    }
}

// A position beyond 32 bits (a fuzzed settings file found these) saturates instead of wrapping:
// with a margin of twice the largest int the draws reach from -INT32_MAX up to beyond INT32_MAX.
TEST(FixedPosition, SettingsAtTheEndsOfTheRangeSaturate) {
    SimulatorParameters s = exampleSimulator();
    s.coreSize = INT32_MAX;
    s.minDistance = INT32_MAX;
    s.maxLength = INT32_MAX;
    RandomSource random(5);
    int saturated = 0;
    for (int i = 0; i < 1000; ++i) {
        const int p = drawFixedPosition(s, random);
        ASSERT_GE(p, -INT32_MAX);
        saturated += p == INT32_MAX;
    }
    // The draw runs from 2 down to -1 times INT32_MAX, and the third of it above INT32_MAX
    // saturates. About 333 of 1000 draws are therefore expected, and the bounds leave wide room
    // for chance.
    EXPECT_GT(saturated, 200);
    EXPECT_LT(saturated, 500);
}

TEST(FixedPosition, BenchPositionIsHalfTheCoreRoundedDown) {
    EXPECT_EQ(benchPosition(801), 400);
    EXPECT_EQ(benchPosition(800), 400);
    EXPECT_EQ(benchPosition(80), 40);
}

}  // namespace
}  // namespace tessaro
