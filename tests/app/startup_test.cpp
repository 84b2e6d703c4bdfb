// Tests of the start-up sequence in a temporary working directory with a scripted console:
// the opening lines, configuration errors, restored state, and the hill list bootstrap.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/evolver.h"
#include "app/evolver_adapters.h"
#include "app/startup.h"
#include "platform/scripted_console.h"
#include "support/temp_dir.h"

namespace tessaro {
namespace {

using testsupport::TempDir;
using Lines = std::vector<std::string>;

const std::string minimal = "hillsize   :10\r\nevo len    :20\r\n";

std::set<std::string> filesIn(const TempDir& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path("")))
        names.insert(std::filesystem::relative(entry.path(), dir.path("")).generic_string());
    return names;
}

TEST(StartUp, FirstRunCreatesTheHillListAndStartingWarriors) {
    TempDir dir;
    dir.write("Tessaro.ini", "hillsize   :3\r\nevo len    :5\r\ncoresize   :80\r\n");
    dir.write("files/bot.red", ";redcode\n;name bot\n;author me\nmov 0, 1\n");
    ScriptedConsole console;
    Evolver evolver(console, 1, dir.str());
    ASSERT_TRUE(startUp(evolver));
    EXPECT_EQ(console.lines(), (Lines{"Evolution has started.", "It may take a while until you see first results."}));
    EXPECT_EQ(console.waitCount(), 0);
    EXPECT_EQ(dir.read("warrior.ini"), "bot1.red\r\nbot2.red\r\nbot3.red\r\n");
    for (const char* bot : {"bot1.red", "bot2.red", "bot3.red"})
        EXPECT_EQ(dir.read(bot), ";redcode\r\n;name bot\r\n;author me\r\nmov 0, 1\r\n") << bot;
    EXPECT_EQ(filesIn(dir), (std::set<std::string>{"Tessaro.ini", "files", "files/bot.red", "warrior.ini",
                                                    "bot1.red", "bot2.red", "bot3.red"}));
    EXPECT_EQ(evolver.run.totalEvolutionCycles, 1);
    EXPECT_EQ(evolver.run.speciesNumber, 0);
    EXPECT_FLOAT_EQ(evolver.run.topScore, 0.0f);
    EXPECT_EQ(evolver.candidate.length(), 5);
    EXPECT_EQ(evolver.candidate.at(5), Instruction{});
    EXPECT_EQ(evolver.ranges.halfCore, 40);
    EXPECT_EQ(evolver.ranges.valueRange(1), 10);
    EXPECT_EQ(evolver.warriorMasks.size(), 6u);
}

TEST(StartUp, ListsAtLeastHillSizeLongAreLeftUntouched) {
    for (const std::string& list : {std::string("a.red\nb.red\nc.red\n"), std::string("a\r\nb\r\nc\r\nd\r\ne\r\n")}) {
        TempDir dir;
        dir.write("Tessaro.ini", "hillsize   :3\r\nevo len    :5\r\n");
        dir.write("files/bot.red", "dat 0\n");
        dir.write("warrior.ini", list);
        ScriptedConsole console;
        Evolver evolver(console, 1, dir.str());
        ASSERT_TRUE(startUp(evolver));
        EXPECT_EQ(dir.read("warrior.ini"), list);
        EXPECT_FALSE(dir.exists("bot1.red"));
    }
}

TEST(StartUp, ShortListIsCompleted) {
    TempDir dir;
    dir.write("Tessaro.ini", "hillsize   :5\r\nevo len    :5\r\n");
    dir.write("files/bot.red", "dat 0\n");
    dir.write("warrior.ini", "alpha.red\nbeta.red\n");
    ScriptedConsole console;
    Evolver evolver(console, 1, dir.str());
    ASSERT_TRUE(startUp(evolver));
    EXPECT_EQ(dir.read("warrior.ini"), "alpha.red\r\nbeta.red\r\nbot3.red\r\nbot4.red\r\nbot5.red\r\n");
    EXPECT_FALSE(dir.exists("alpha.red"));
    EXPECT_EQ(dir.read("bot5.red"), "dat 0\r\n");
}

TEST(StartUp, RestoresTotalCyclesAndTopScoreWhenBenchmarking) {
    struct Case {
        const char* name;
        std::string ini;
        float topScore;
    };
    const Case cases[] = {
        {"bench off: top score not read", minimal, 0.0f},
        {"bench on", minimal + "EnableBench:1\r\nBenchDir   :bench\r\n", 87.5001f},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.write("Tessaro.ini", c.ini);
        dir.write("bench/w.red", "dat 0\n");
        dir.write("evo.ini", " 99\r\n");
        dir.write("topscore.red", ";redcode\r\n;benchscore 87.5 (bench)\r\n");
        ScriptedConsole console;
        Evolver evolver(console, 1, dir.str());
        ASSERT_TRUE(startUp(evolver)) << c.name;
        EXPECT_EQ(evolver.run.totalEvolutionCycles, 100) << c.name;
        EXPECT_FLOAT_EQ(evolver.run.topScore, c.topScore) << c.name;
        EXPECT_EQ(dir.read("evo.ini"), " 99\r\n") << c.name;
    }
}

TEST(StartUp, ConfigurationErrorPrintsEveryMessageWaitsAndWritesNothing) {
    TempDir dir;
    dir.write("Tessaro.ini", "hillsize   :1\r\nevo len    :3\r\nhint mode  :6\r\nmars       :sim\r\n");
    dir.write("files/bot.red", "dat 0\n");
    ScriptedConsole console("x");
    Evolver evolver(console, 1, dir.str());
    EXPECT_FALSE(startUp(evolver));
    EXPECT_EQ(console.lines(),
              (Lines{"Evolution has started.", "It may take a while until you see first results.",
                     "'hillsize' is out of range", "To use the hint-modes the 'evo len' must be at least 5",
                     "Invalid hint mode", "mars parameter must contain 'mars'"}));
    EXPECT_EQ(console.waitCount(), 1);
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(filesIn(dir), (std::set<std::string>{"Tessaro.ini", "files", "files/bot.red"}));
}

TEST(StartUp, MissingSettingsFileFailsHillSizeAndLength) {
    TempDir dir;
    ScriptedConsole console;
    Evolver evolver(console, 1, dir.str());
    EXPECT_FALSE(startUp(evolver));
    EXPECT_EQ(console.lines(), (Lines{"Evolution has started.", "It may take a while until you see first results.",
                                      "'hillsize' is out of range", "'evo len' is out of range"}));
}

TEST(HillCycleSettings, CheckHillParametersIsPrintedOncePerHillCycleWithAClamp) {
    TempDir dir;
    dir.write("Tessaro.ini", minimal + "hill freeze:12\r\nNo of koth :30\r\nevo rounds :0\r\n");
    ScriptedConsole console;
    Evolver evolver(console, 1, dir.str());
    ASSERT_TRUE(startUp(evolver));
    reloadSettings(evolver);
    EXPECT_EQ(console.lines().size(), 3u);
    EXPECT_EQ(console.lines().back(), "Check hill parameters");
    EXPECT_EQ(evolver.settings.hillFreeze, 8);
    EXPECT_EQ(evolver.settings.kothCount, 9);
    dir.write("Tessaro.ini", minimal + "evo rounds :40\r\nhill rounds:40\r\n");
    reloadSettings(evolver);
    EXPECT_EQ(console.lines().size(), 3u);
    EXPECT_EQ(evolver.settings.evoRounds, 40);
}

}  // namespace
}  // namespace tessaro
