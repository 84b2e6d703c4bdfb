// Tests of the start-up sequence in a temporary working directory with a scripted console:
// the opening lines, configuration errors, restored state, and the hill list bootstrap.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/evolver.h"
#include "app/evolver_adapters.h"
#include "app/startup.h"
#include "battle/battle_runner.h"
#include "platform/scripted_console.h"
#include "support/temp_dir.h"

namespace tessaro {
namespace {

using testsupport::TempDir;
using Lines = std::vector<std::string>;

// Our own simulator runs in-process, so the start-up check of the simulator program passes; its
// settings are within its limits (a core size of 0 would be refused in every fight).
const std::string simulatorSettings =
    "coresize   :80\r\nmax. cycle :800\r\nmax. proc  :80\r\nmax. len   :5\r\nmin. dist  :5\r\n";
// Has to stay below simulatorSettings: namespace-scope strings in one file are initialized in
// order of definition, and this one copies the other.
const std::string embedded = "mars       :tessaro-mars\r\n" + simulatorSettings;
// The common ending of the messages about a simulator program that cannot be started.
const std::string wayOut = "; set 'mars       :' to tessaro-mars, which is built with this program";
// An evo len within max. len: tessaro-mars would refuse every longer candidate.
const std::string minimal = "hillsize   :10\r\nevo len    :5\r\n" + embedded;

// Names are relative to the directory and use forward slashes; subdirectories are listed as
// entries of their own, so "files" and "files/bot.red" both appear. The set makes comparisons
// independent of the order in which the directory is read.
std::set<std::string> filesIn(const TempDir& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path("")))
        names.insert(std::filesystem::relative(entry.path(), dir.path("")).generic_string());
    return names;
}

// With no warrior.ini present, a hill size of 3 yields three list entries and three copies of
// files/bot.red. The template is written with bare line feeds, while the copies are expected with
// CR LF endings.
TEST(StartUp, FirstRunCreatesTheHillListAndStartingWarriors) {
    TempDir dir;
    dir.write("Tessaro.ini", "hillsize   :3\r\nevo len    :5\r\ncoresize   :80\r\n" + embedded);
    dir.write("files/bot.red", ";redcode\n;name bot\n;author me\nmov 0, 1\n");
    ScriptedConsole console;
    Evolver evolver(console, 1, dir.str());
    ASSERT_TRUE(startUp(evolver));
    EXPECT_EQ(console.lines(), (Lines{"Evolution has started.", "It may take a while until you see first results."}));
    EXPECT_EQ(console.waitCount(), 0);
    EXPECT_EQ(dir.read("warrior.ini"), "bot1.red\r\nbot2.red\r\nbot3.red\r\n");
    for (const char* bot : {"bot1.red", "bot2.red", "bot3.red"})
        EXPECT_EQ(dir.read(bot), ";redcode\r\n;name bot\r\n;author me\r\nmov 0, 1\r\n") << bot;
    // Comparing the whole tree also proves that start-up writes no other file at this point, for
    // example no evo.ini or age.ini.
    EXPECT_EQ(filesIn(dir), (std::set<std::string>{"Tessaro.ini", "files", "files/bot.red", "warrior.ini",
                                                    "bot1.red", "bot2.red", "bot3.red"}));
    // Without an evo.ini the count begins at 1; the restore test below shows the same step of one,
    // from 99 to 100.
    EXPECT_EQ(evolver.run.totalEvolutionCycles, 1);
    EXPECT_EQ(evolver.run.speciesNumber, 0);
    EXPECT_FLOAT_EQ(evolver.run.topScore, 0.0f);
    EXPECT_EQ(evolver.candidate.length(), 5);
    EXPECT_EQ(evolver.candidate.at(5), Instruction{});
    // Half of the core size 80.
    EXPECT_EQ(evolver.ranges.halfCore, 40);
    EXPECT_EQ(evolver.ranges.valueRange(1), 10);
    EXPECT_EQ(evolver.warriorMasks.size(), 6u);
}

TEST(StartUp, ListsAtLeastHillSizeLongAreLeftUntouched) {
    // One list is exactly as long as the hill and has bare line feeds, the other is longer and has
    // CR LF. Comparing the bytes shows that neither the line endings nor the surplus entries d and
    // e are touched.
    for (const std::string& list : {std::string("a.red\nb.red\nc.red\n"), std::string("a\r\nb\r\nc\r\nd\r\ne\r\n")}) {
        TempDir dir;
        dir.write("Tessaro.ini", "hillsize   :3\r\nevo len    :5\r\n" + embedded);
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
    dir.write("Tessaro.ini", "hillsize   :5\r\nevo len    :5\r\n" + embedded);
    dir.write("files/bot.red", "dat 0\n");
    dir.write("warrior.ini", "alpha.red\nbeta.red\n");
    ScriptedConsole console;
    Evolver evolver(console, 1, dir.str());
    ASSERT_TRUE(startUp(evolver));
    // New names take the number of their place in the list: after two existing entries the first
    // addition is bot3.red. The old entries keep their order, but the file is rewritten with CR
    // LF.
    EXPECT_EQ(dir.read("warrior.ini"), "alpha.red\r\nbeta.red\r\nbot3.red\r\nbot4.red\r\nbot5.red\r\n");
    // A warrior that was already listed but has no file is not created; only the added names get a
    // copy of the template.
    EXPECT_FALSE(dir.exists("alpha.red"));
    EXPECT_EQ(dir.read("bot5.red"), "dat 0\r\n");
}

// Both cases find the same evo.ini and topscore.red. The cycle count is restored either way,
// whereas the top score stays 0 unless benchmarking is enabled.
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
        // The expected 87.5001 is the stored 87.5 plus a small margin. The comparison tolerates 4
        // float steps, about 0.00003 at this size, so a plain 87.5 would fail.
        EXPECT_FLOAT_EQ(evolver.run.topScore, c.topScore) << c.name;
        // Start-up raises the count in memory only; the file still holds 99.
        EXPECT_EQ(dir.read("evo.ini"), " 99\r\n") << c.name;
    }
}

TEST(StartUp, ConfigurationErrorPrintsEveryMessageWaitsAndWritesNothing) {
    TempDir dir;
    // Four bad settings, two of which break two rules each: hint mode 6 is not a valid mode and
    // also makes an evo len of 3 too short, and "sim" lacks "mars" and names no program. The
    // absent core size draws no message, since the simulator named here is not tessaro-mars.
    dir.write("Tessaro.ini", "hillsize   :1\r\nevo len    :3\r\nhint mode  :6\r\nmars       :sim\r\n");
    dir.write("files/bot.red", "dat 0\n");
    ScriptedConsole console("x");
    Evolver evolver(console, 1, dir.str());
    EXPECT_FALSE(startUp(evolver));
    EXPECT_EQ(console.lines(),
              (Lines{"Evolution has started.", "It may take a while until you see first results.",
                     "'hillsize' is out of range", "'hillsize   :' is 1; allowed: 2 to 1000",
                     "To use the hint-modes the 'evo len' must be at least 5",
                     "'evo len    :' is 3 with 'hint mode  :' 6; allowed: 5 to 1000", "Invalid hint mode",
                     "'hint mode  :' is 6; allowed: 0 to 4, 7, 8 or 9", "mars parameter must contain 'mars'",
                     "The simulator sim of the setting \"mars       :\" cannot be started: no such program on the PATH" +
                         wayOut,
                     configurationErrorKeyMessage}));
    EXPECT_EQ(console.waitCount(), 1);
    // The line that a key ends the program stands before the wait, as the last line written.
    EXPECT_EQ(console.linesAtWaits(), std::vector<std::size_t>{console.lines().size()});
    // The single scripted key has been consumed by the wait.
    EXPECT_EQ(console.keysLeft(), 0u);
    // Neither warrior.ini nor a bot file appears, although the template is there: the hill list is
    // not set up when the configuration is refused.
    EXPECT_EQ(filesIn(dir), (std::set<std::string>{"Tessaro.ini", "files", "files/bot.red"}));
}

// The missing file is the one cause: no check of the defaults that stand in for the settings.
TEST(StartUp, MissingSettingsFileIsTheOnlyMessageBeforeTheKeyWait) {
    // No Tessaro.ini is written, which is the whole setup of this case.
    TempDir dir;
    ScriptedConsole console;
    Evolver evolver(console, 1, dir.str());
    EXPECT_FALSE(startUp(evolver));
    EXPECT_EQ(console.lines(), (Lines{"Evolution has started.", "It may take a while until you see first results.",
                                      std::string(settingsMissingMessage), configurationErrorKeyMessage}));
    EXPECT_EQ(console.waitCount(), 1);
    // The wait began when all four lines were already on the console, so the user can read why the
    // program stops.
    EXPECT_EQ(console.linesAtWaits(), std::vector<std::size_t>{4});
}

// The simulator's program must exist at start-up, whether bare (on the PATH) or a path inside the
// working directory; tessaro-mars always runs in-process, and a runner given beforehand needs none.
TEST(StartUp, ASimulatorThatCannotBeStartedIsAConfigurationError) {
    const std::string noProgram = "\" cannot be started: no such program on the PATH" + wayOut;
    const std::string noFile = "\" cannot be started: no executable file of that name" + wayOut;
    // An empty error means that start-up must succeed. A quoted command may contain a blank, and
    // the message then shows the path without its quotes. The absolute tessaro-mars path succeeds
    // without such a file being created, because the embedded simulator takes its place.
    const struct {
        const char* mars;
        std::string error;
    } cases[] = {
        {"exmars", "The simulator exmars of the setting \"mars       :" + noProgram},
        {"./mymars", "The simulator ./mymars of the setting \"mars       :" + noFile},
        {"./plainmars", "The simulator ./plainmars of the setting \"mars       :" + noFile},
        {"\"./my mars\"", "The simulator ./my mars of the setting \"mars       :" + noFile},
        {"./fakemars", ""},
        {"/usr/local/bin/tessaro-mars", ""},
        {"tessaro-mars", ""},
    };
    for (const auto& c : cases) {
        TempDir dir;
        dir.write("Tessaro.ini",
                  "hillsize   :3\r\nevo len    :5\r\nmars       :" + std::string(c.mars) + "\r\n" + simulatorSettings);
        // Exists but gets no execute permission, so it must be refused just like the absent
        // ./mymars.
        dir.write("plainmars", "#!/bin/sh\n");
        dir.write("fakemars", "#!/bin/sh\necho 0 0\n");
        // The execute permission is all that sets this file apart from plainmars as far as the
        // check is concerned; the script itself is a valid simulator printing "0 0".
        std::filesystem::permissions(dir.path("fakemars"), std::filesystem::perms::owner_all);
        ScriptedConsole console("k");
        Evolver evolver(console, 1, dir.str());
        EXPECT_EQ(startUp(evolver), c.error.empty()) << c.mars;
        if (!c.error.empty()) {
            ASSERT_GE(console.lines().size(), 2u);
            // The second line from the end: the simulator error has to come directly before the
            // line about the key. The size assertion above keeps this index within the vector.
            EXPECT_EQ(console.lines().end()[-2], c.error);
            EXPECT_EQ(console.lines().back(), configurationErrorKeyMessage);
            EXPECT_EQ(console.waitCount(), 1);
            EXPECT_FALSE(dir.exists("warrior.ini"));
        }
    }
    TempDir dir;
    // No simulator is named at all, which passes only because a runner is installed before startUp
    // is called.
    dir.write("Tessaro.ini", "hillsize   :3\r\nevo len    :5\r\n");
    ScriptedConsole console;
    Evolver evolver(console, 1, dir.str());
    evolver.runner = std::make_unique<ProcessRunner>(dir.str());
    EXPECT_TRUE(startUp(evolver));
}

// An island works in island-K but reads its settings from the run's directory: a simulator named
// by a relative path is the one beside Tessaro.ini; names on the PATH and absolute paths stay.
TEST(StartUp, AnIslandsSimulatorGivenByARelativePathIsTheOneBesideTheSettings) {
    TempDir dir;
    dir.write("fakemars", "#!/bin/sh\necho 0 0\n");
    std::filesystem::permissions(dir.path("fakemars"), std::filesystem::perms::owner_all);
    std::filesystem::create_directories(dir.path("island-1"));
    // The settings directory is put in front of a relative path as it stands, so "./" survives in
    // the middle, and quotes end up around the joined path. A bare name and an absolute path come
    // back unchanged.
    const struct {
        std::string mars;
        std::string taken;
    } cases[] = {
        {"./fakemars", dir.str() + "/./fakemars"},
        {"\"./fakemars\"", "\"" + dir.str() + "/./fakemars\""},
        {"tessaro-mars", "tessaro-mars"},
        {dir.str() + "/fakemars", dir.str() + "/fakemars"},
    };
    for (const auto& c : cases) {
        dir.write("Tessaro.ini", "hillsize   :3\r\nevo len    :5\r\nmars       :" + c.mars + "\r\n" + simulatorSettings);
        ScriptedConsole console;
        Evolver evolver(console, 1, dir.str() + "/island-1");
        // Must be set before startUp, which reads Tessaro.ini from here while the evolver's
        // working directory is island-1.
        evolver.settingsDir = dir.str();
        EXPECT_TRUE(startUp(evolver)) << c.mars << "\n" << console.lines().back();
        EXPECT_EQ(evolver.settings.marsCommand, c.taken);
    }
}

// A label one blank short leaves the core size at 0: the line is named first, then tessaro-mars's
// refusal of a core of 0, which every fight would meet.
TEST(StartUp, ANearMissIsNamedBeforeTheChecksAndItsConsequenceIsAnError) {
    TempDir dir;
    // The label "coresize" has two blanks before the colon instead of three. The wrong SaveSoup
    // value adds an ordinary range error, so that the expected lines fix the order: near miss,
    // range checks, then the simulator's refusal.
    dir.write("Tessaro.ini", "hillsize   :10\r\nevo len    :20\r\nmars       :tessaro-mars\r\ncoresize  :80\r\n"
                             "max. cycle :800\r\nmax. proc  :80\r\nmax. len   :5\r\nmin. dist  :5\r\nSaveSoup   :7\r\n");
    ScriptedConsole console("k");
    Evolver evolver(console, 1, dir.str());
    EXPECT_FALSE(startUp(evolver));
    EXPECT_EQ(console.lines(),
              (Lines{"Evolution has started.", "It may take a while until you see first results.",
                     "Tessaro.ini line 4: 'coresize  :80' is not read; did you mean 'coresize   :'?",
                     "Invalid SaveSoup mode", "'SaveSoup   :' is 7; allowed: 0 to 2",
                     "Setting 'coresize   :' is 0, which tessaro-mars refuses: Option \"-s\" value must be in the "
                     "range 1 - 16777216",
                     configurationErrorKeyMessage}));
    EXPECT_EQ(console.waitCount(), 1);
    // The refusal comes before the hill list is set up, so nothing is left behind that a corrected
    // start would have to deal with.
    EXPECT_FALSE(dir.exists("warrior.ini"));
}

// A near miss alone is no error; each line is named once, and a re-read names only lines it has
// not named before, ahead of "Check hill parameters".
TEST(HillCycleSettings, ReReadsWarnOnlyAboutNewNearMisses) {
    TempDir dir;
    const std::string typo = "author    :Jane Doe\r\n";
    dir.write("Tessaro.ini", minimal + typo);
    ScriptedConsole console;
    Evolver evolver(console, 1, dir.str());
    ASSERT_TRUE(startUp(evolver));
    const std::string authorWarning = "Tessaro.ini line 9: 'author    :Jane Doe' is not read; did you mean 'author     :'?";
    EXPECT_EQ(console.lines(),
              (Lines{"Evolution has started.", "It may take a while until you see first results.", authorWarning}));
    // The line is only reported; its value is not taken over under the suggested label.
    EXPECT_EQ(evolver.settings.warriorAuthor, "");
    reloadSettings(evolver);
    EXPECT_EQ(console.lines().size(), 4u);  // the clamps of the unset round counts, nothing else
    EXPECT_EQ(console.lines().back(), "Check hill parameters");
    dir.write("Tessaro.ini", minimal + "threshhold :5\r\n" + typo + "evo rounds :50\r\nhill rounds:50\r\n");
    reloadSettings(evolver);
    EXPECT_EQ(console.lines().size(), 5u);
    EXPECT_EQ(console.lines().back(),
              "Tessaro.ini line 9: 'threshhold :5' is not read; did you mean 'threshold  :'?");
    // A further read of the same file adds nothing: both near misses have been named by now.
    reloadSettings(evolver);
    EXPECT_EQ(console.lines().size(), 5u);
}

TEST(HillCycleSettings, CheckHillParametersIsPrintedOncePerHillCycleWithAClamp) {
    TempDir dir;
    // Three values out of range at once. For a hill of 10, the freeze of 12 is lowered to 8 and
    // the 30 koth places to 9.
    dir.write("Tessaro.ini", minimal + "hill freeze:12\r\nNo of koth :30\r\nevo rounds :0\r\n");
    ScriptedConsole console;
    Evolver evolver(console, 1, dir.str());
    ASSERT_TRUE(startUp(evolver));
    reloadSettings(evolver);
    // Two opening lines and a single clamp message, however many settings were clamped. Start-up
    // itself printed no such message; it comes from the reload.
    EXPECT_EQ(console.lines().size(), 3u);
    EXPECT_EQ(console.lines().back(), "Check hill parameters");
    EXPECT_EQ(evolver.settings.hillFreeze, 8);
    EXPECT_EQ(evolver.settings.kothCount, 9);
    dir.write("Tessaro.ini", minimal + "evo rounds :40\r\nhill rounds:40\r\n");
    reloadSettings(evolver);
    // With valid values the reload is silent, so the message depends on the current read and not
    // on an earlier clamp.
    EXPECT_EQ(console.lines().size(), 3u);
    EXPECT_EQ(evolver.settings.evoRounds, 40);
}

}  // namespace
}  // namespace tessaro
