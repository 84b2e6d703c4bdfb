// Tests of reading a fight's result from the simulator's first line and of running fights
// through a runner, one at a time and in parallel.
#include "battle/battle.h"

#include <gtest/gtest.h>

#include <mutex>

#include "battle/battle_runner.h"

namespace tessaro {
namespace {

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
    };
    for (const Case& c : cases) EXPECT_EQ(parseScoreToken(c.line, c.rounds), c.expected) << '"' << c.line << '"';
}

// Prints "<index of the second file> 1" and records every argument vector it saw.
class RecordingRunner : public BattleRunner {
public:
    std::string firstLine(const std::vector<std::string>& arguments) override {
        const std::lock_guard<std::mutex> guard(lock);
        seen.push_back(arguments);
        return arguments.back() + " 1";
    }
    std::mutex lock;
    std::vector<std::vector<std::string>> seen;
};

TEST(RunBattle, BuildsTheArgumentsAndParsesTheLine) {
    RecordingRunner runner;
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
        RecordingRunner runner;
        const std::vector<BattleResult> results = runBattles(runner, jobs, width);
        ASSERT_EQ(results.size(), jobs.size());
        EXPECT_EQ(runner.seen.size(), jobs.size());
        for (int i = 0; i < 40; ++i) EXPECT_EQ(results[i], (BattleResult{i, 1, 99 - i})) << width;
    }
}

}  // namespace
}  // namespace tessaro
