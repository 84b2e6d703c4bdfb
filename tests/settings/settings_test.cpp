// Tests of reading Tessaro.ini from real files: the eleven start-up checks and their order,
// value conversion, rate scaling, the hill-cycle re-read with its clamps, and the derived values.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "settings/settings.h"
#include "app/state_files.h"
#include "support/temp_dir.h"

namespace tessaro {
namespace {

using testsupport::TempDir;
using Messages = std::vector<std::string>;

// The shortest settings text that passes the start-up checks: hillsize and evo len default to 0,
// which is out of range, while the other defaults pass. Test cases append their own lines to it,
// and where a label comes twice the later line wins. Labels are matched to the character, so the
// blanks before the colon matter.
const std::string minimal = "hillsize   :10\r\nevo len    :20\r\n";

// The messages are numbered in the order the checks report them, and the expected lists below rely
// on that order.
const std::string m1 = "'SoupSize' is out of range";
const std::string m2 = "'hillsize' is out of range";
const std::string m3 = "'evo len' is out of range";
// Asked for any hint mode other than 0, even an invalid one, so mode 5 with an evo len of 4 gives
// both this message and the next.
const std::string m4 = "To use the hint-modes the 'evo len' must be at least 5";
const std::string m5 = "Invalid hint mode";
const std::string m6 = "Invalid SaveSoup mode";
const std::string m7 = "No benchmark warriors found";
// The line after m7: where the bench was looked for, the masks tried and the way out.
std::string m7where(const std::string& benchDir) {
    // The directory appears as it was typed in the settings, not joined to the work directory. The
    // text lacks the words that isRangeLine looks for, so load() keeps this line.
    return "'BenchDir   :' is \"" + benchDir +
           "\", and no file there matches *.red, *.war, *.rc, *.RED, *.WAR or *.RC: put bench warriors there, or "
           "set 'EnableBench:0' to run without a benchmark";
}
// A blank right after the colon counts as well, because the value is taken with its leading
// blanks.
const std::string m8 = "Spaces not allowed in mars parameter unless quoted";
// The search ignores letter case, so a path ending in PMARS passes. It is a check of its own: a
// command can fail this one and the one for blanks together.
const std::string m9 = "mars parameter must contain 'mars'";
// A topology not below the soup size breaks two rules at once and is reported by the SoupSize
// check too.
const std::string m10 = "Topology must be from 0 to SoupSize-1";
// Checked for topology 0 alone; with another topology even a negative SoupX passes. The half is a
// whole-number division, so a soup of 5 allows 2 but not 3.
const std::string m11 = "SoupX must be from 0 to SoupSize/2";

// Writes the file and runs the start-up read on it, returning the messages unfiltered. The caller
// owns both the directory and the settings, so a test can go on with reloadSettings against the
// same file and record.
Messages loadAll(const TempDir& dir, const std::string& ini, Settings& settings) {
    dir.write("Tessaro.ini", ini);
    return loadSettings(settings, dir.str(), warriorMasks());
}

// For cases that need the messages and nothing else; the directory and the settings end with the
// call.
Messages loadAll(const std::string& ini) {
    TempDir dir;
    Settings settings;
    return loadAll(dir, ini, settings);
}

// The lines a range check adds after its message, with the value and the range allowed.
bool isRangeLine(const std::string& line) { return line.find("; allowed") != std::string::npos; }

// The checks' messages without the range lines (those are tested on their own below).
Messages load(const TempDir& dir, const std::string& ini, Settings& settings) {
    // Range lines are dropped so that the tables can list the bare messages. A test about the
    // range lines themselves has to call loadAll instead.
    Messages messages = loadAll(dir, ini, settings);
    std::erase_if(messages, isRangeLine);
    return messages;
}

Messages load(const std::string& ini) {
    TempDir dir;
    Settings settings;
    return load(dir, ini, settings);
}

struct CheckCase {
    const char* name;
    std::string ini;
    // Compared as a whole list, so an extra message or a different order fails the case too.
    Messages expected;
};

TEST(LoadSettings, EachCheckReportsItsMessage) {
    // The cases sit on both sides of each limit. Some lines are there to keep a second check
    // quiet: the soup of 4 sets topology 1, because the default topology of 4 would not be below
    // the soup size and would add the topology message.
    const CheckCase cases[] = {
        {"minimal file is valid", minimal, {}},
        {"empty file", "", {m2, m3}},
        {"soup too small", minimal + "SoupSize   :4\r\nTopology   :1\r\n", {m1}},
        {"soup too large", minimal + "SoupSize   :10001\r\n", {m1}},
        {"soup 5 topology 5", minimal + "SoupSize   :5\r\nTopology   :5\r\n", {m1, m10}},
        {"soup 5 topology 4", minimal + "SoupSize   :5\r\nTopology   :4\r\n", {}},
        {"hill 1", "hillsize   :1\r\nevo len    :20\r\n", {m2}},
        {"hill 1001", "hillsize   :1001\r\nevo len    :20\r\n", {m2}},
        {"hill 2 and 1000 pass", "hillsize   :2\r\nevo len    :1\r\nhillsize   :1000\r\n", {}},
        {"evo len 0", "hillsize   :10\r\nevo len    :0\r\n", {m3}},
        {"evo len 1001", "hillsize   :10\r\nevo len    :1001\r\n", {m3}},
        {"hint 7 with evo len 4", "hillsize   :10\r\nevo len    :4\r\nhint mode  :7\r\n", {m4}},
        {"hint 0 with evo len 4", "hillsize   :10\r\nevo len    :4\r\n", {}},
        {"hint 6", minimal + "hint mode  :6\r\n", {m5}},
        {"hint 5 with evo len 4", "hillsize   :10\r\nevo len    :4\r\nhint mode  :5\r\n", {m4, m5}},
        {"hint -1", minimal + "hint mode  :-1\r\n", {m5}},
        {"hint 10", minimal + "hint mode  :10\r\n", {m5}},
        {"hint 9 passes", minimal + "hint mode  :9\r\n", {}},
        {"save soup 3", minimal + "SaveSoup   :3\r\n", {m6}},
        {"save soup -1", minimal + "SaveSoup   :-1\r\n", {m6}},
        {"save soup 2 passes", minimal + "SaveSoup   :2\r\n", {}},
        {"bench dir missing", minimal + "EnableBench:1\r\nBenchDir   :nowhere\r\n", {m7, m7where("nowhere")}},
        {"blank after the mars colon", minimal + "mars       : exmars\r\n", {m8}},
        {"blank inside mars", minimal + "mars       :pmars -b\r\n", {m8}},
        {"quoted mars path with blanks", minimal + "mars       :\"/opt/my sims/exmars\"\r\n", {}},
        {"mars missing from the command", minimal + "mars       :simulator\r\n", {m9}},
        {"mars in capitals", minimal + "mars       :/usr/bin/PMARS\r\n", {}},
        {"empty mars", minimal + "mars       :\r\n", {m9}},
        {"topology -1", minimal + "Topology   :-1\r\n", {m10}},
        {"topology 0, soupX 51 of 100", minimal + "Topology   :0\r\nSoupX      :51\r\n", {m11}},
        {"topology 0, soupX 50 of 100", minimal + "Topology   :0\r\nSoupX      :50\r\n", {}},
        {"topology 0, soupX -1", minimal + "Topology   :0\r\nSoupX      :-1\r\n", {m11}},
        {"topology 0, soupX 2 of 5", minimal + "SoupSize   :5\r\nTopology   :0\r\nSoupX      :2\r\n", {}},
        {"topology 0, soupX 3 of 5", minimal + "SoupSize   :5\r\nTopology   :0\r\nSoupX      :3\r\n", {m11}},
        {"topology 4, soupX -3", minimal + "SoupX      :-3\r\n", {}},
    };
    for (const CheckCase& c : cases) EXPECT_EQ(load(c.ini), c.expected) << c.name;
}

TEST(LoadSettings, EveryFailingCheckIsReportedInOrder) {
    // No single file can fail all eleven checks. The topology message needs a value outside its
    // range, while the SoupX message needs topology 0, which is inside it, so two texts share the
    // work.
    const std::string allButEleven =
        "SoupSize   :3\r\nTopology   :7\r\nhillsize   :1\r\nevo len    :0\r\nhint mode  :5\r\n"
        "SaveSoup   :9\r\nEnableBench:1\r\nBenchDir   :nowhere\r\nmars       :sim ulator\r\n";
    EXPECT_EQ(load(allButEleven), (Messages{m1, m2, m3, m4, m5, m6, m7, m7where("nowhere"), m8, m9, m10}));
    // Here SoupX 2 is above 3 / 2 = 1. An evo len of 1001 is too large but not below 5, so the
    // hint-mode length message stays away, and without EnableBench no bench is looked for.
    const std::string withEleven =
        "SoupSize   :3\r\nTopology   :0\r\nSoupX      :2\r\nhillsize   :1001\r\nevo len    :1001\r\n"
        "hint mode  :6\r\nSaveSoup   :-2\r\nmars       :x y\r\n";
    EXPECT_EQ(load(withEleven), (Messages{m1, m2, m3, m5, m6, m8, m9, m11}));
}

// Every range check keeps its message and adds one line after it: the value read and the range
// allowed, with a bound that another setting sets worked out.
TEST(LoadSettings, EveryRangeCheckAddsTheValueAndTheRangeAllowed) {
    // The value shown is the one after conversion, so 1.4 appears as 1, and a missing line appears
    // as the default 0. Bounds that hang on another setting are worked out from it: the default
    // soup of 100 gives 99 for the topology and 50 for SoupX.
    const CheckCase cases[] = {
        {"soup too small", minimal + "SoupSize   :3\r\nTopology   :1\r\n",
         {m1, "'SoupSize   :' is 3; allowed: 5 to 10000, and above 'Topology   :', here 1"}},
        {"soup not above the topology", minimal + "SoupSize   :6\r\nTopology   :6\r\n",
         {m1, "'SoupSize   :' is 6; allowed: 5 to 10000, and above 'Topology   :', here 6", m10,
          "'Topology   :' is 6; allowed: 0 to 'SoupSize   :' - 1, here 5"}},
        {"hill 1001", "hillsize   :1001\r\nevo len    :20\r\n", {m2, "'hillsize   :' is 1001; allowed: 2 to 1000"}},
        {"hill missing", "evo len    :20\r\n", {m2, "'hillsize   :' is 0; allowed: 2 to 1000"}},
        {"hill rounded", "hillsize   :1.4\r\nevo len    :20\r\n", {m2, "'hillsize   :' is 1; allowed: 2 to 1000"}},
        {"evo len 1001", "hillsize   :10\r\nevo len    :1001\r\n", {m3, "'evo len    :' is 1001; allowed: 1 to 1000"}},
        {"hint 7 with evo len 4", "hillsize   :10\r\nevo len    :4\r\nhint mode  :7\r\n",
         {m4, "'evo len    :' is 4 with 'hint mode  :' 7; allowed: 5 to 1000"}},
        {"hint 6", minimal + "hint mode  :6\r\n", {m5, "'hint mode  :' is 6; allowed: 0 to 4, 7, 8 or 9"}},
        {"save soup -1", minimal + "SaveSoup   :-1\r\n", {m6, "'SaveSoup   :' is -1; allowed: 0 to 2"}},
        {"topology -1", minimal + "Topology   :-1\r\n",
         {m10, "'Topology   :' is -1; allowed: 0 to 'SoupSize   :' - 1, here 99"}},
        {"soupX 51 of 100", minimal + "Topology   :0\r\nSoupX      :51\r\n",
         {m11, "'SoupX      :' is 51 with 'Topology   :' 0; allowed: 0 to 'SoupSize   :' / 2, here 50"}},
        // The other checks add nothing.
        {"mars missing from the command", minimal + "mars       :simulator\r\n", {m9}},
        {"bench dir missing", minimal + "EnableBench:1\r\nBenchDir   :nowhere\r\n", {m7, m7where("nowhere")}},
    };
    // Goes through loadAll, since load would remove the very lines under test.
    for (const CheckCase& c : cases) EXPECT_EQ(loadAll(c.ini), c.expected) << c.name;
}

TEST(LoadSettings, BenchWarriorsAreFoundByAnyMask) {
    struct Case {
        const char* name;
        std::vector<std::string> files;
        bool found;
    };
    // A match must be a file: a directory called sub.red doesn't count, although its name fits a
    // mask.
    const Case cases[] = {
        {"lower-case red", {"bench/a.red"}, true},
        {"upper-case RC", {"bench/B.RC"}, true},
        {"war", {"bench/c.war"}, true},
        {"other extension only", {"bench/notes.txt"}, false},
        {"directory named like a warrior", {"bench/sub.red/x.txt"}, false},
        {"empty directory", {}, false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // Created up front so that the case without files tests an existing but empty directory,
        // which differs from the missing one tested above.
        std::filesystem::create_directories(dir.path("bench"));
        for (const std::string& file : c.files) dir.write(file, "dat 0\n");
        Settings settings;
        const Messages messages = load(dir, minimal + "EnableBench:1\r\nBenchDir   :bench\r\n", settings);
        EXPECT_EQ(messages.empty(), c.found) << c.name;
        if (c.found) {
            // The leaf is filled in when the bench was found.
            EXPECT_EQ(settings.benchDirLeaf, "bench") << c.name;
        } else {
            EXPECT_EQ(messages, (Messages{m7, m7where("bench")})) << c.name;
        }
    }
}

// An empty BenchDir joins every mask to "/", so the root directory is searched; the second line
// says so instead of naming an empty directory. File mode's three masks are named as tried.
TEST(LoadSettings, NoBenchWarriorsNamesTheRootAndTheMasksTried) {
    TempDir dir;
    Settings settings;
    dir.write("Tessaro.ini", minimal + "EnableBench:1\r\nBenchDir   :\r\n");
    // This test searches the real root directory of the machine it runs on. The masks are ones
    // that no file there should match, so the result doesn't depend on what is installed.
    const std::vector<std::string> masks = {"*.nowarrior1", "*.nowarrior2", "*.nowarrior3"};
    EXPECT_EQ(loadSettings(settings, dir.str(), masks),
              (Messages{m7, "'BenchDir   :' is empty, so the root directory was searched, and no file there matches "
                            "*.nowarrior1, *.nowarrior2 or *.nowarrior3: put bench warriors there, or set "
                            "'EnableBench:0' to run without a benchmark"}));
}

TEST(LoadSettings, LabelsMatchExactlyAndValuesConvertByType) {
    TempDir dir;
    Settings s;
    // Mixes lines that must be read with lines that must be passed over. HILLSIZE in capitals, the
    // unpadded hillsize and the unknown label change nothing, so the hill size stays at the 10 of
    // the first match.
    const std::string ini =
        "; comment line, with a comma\r\n"
        "hillsize   :  10\r\n"
        "HILLSIZE   :20\r\n"
        "hillsize:30\r\n"
        "evo len    :20 instructions\r\n"
        "evo rounds :12.5\r\n"
        "hill rounds:13.5\r\n"
        "coresize   :&H50\r\n"
        "max. cycle :8E2\r\n"
        "max. proc  :1D20\r\n"
        "max. len   :-7.5\r\n"
        "min. dist  :junk\r\n"
        "MutSelect  :0.25\r\n"
        "author     :Smith, John\r\n"
        "\"type       :94, nano\"\r\n"
        "hint-sca   :7\r\n"
        "dat        :5\r\n"
        "dat        :6\r\n"
        "unknown    :99\r\n";
    ASSERT_EQ(load(dir, ini, s), Messages{});
    EXPECT_EQ(s.hillSize, 10);
    // Text after the leading number is ignored.
    EXPECT_EQ(s.evoLen, 20);
    // Halves go to the even neighbour: 12.5 becomes 12, 13.5 becomes 14 and -7.5 becomes -8.
    EXPECT_EQ(s.evoRounds, 12);
    EXPECT_EQ(s.hillRounds, 14);
    // &H starts a hexadecimal number, and 50 in hexadecimal is 80.
    EXPECT_EQ(s.coreSize, 80);
    EXPECT_EQ(s.maxCycles, 800);
    // 1D20 is an exponent form, like 1E20. It is far beyond 32 bits and is held at the largest
    // value instead of wrapping round.
    EXPECT_EQ(s.maxProcesses, INT32_MAX);
    EXPECT_EQ(s.maxLength, -8);
    // A value that doesn't start with a number converts to 0 without a message.
    EXPECT_EQ(s.minDistance, 0);
    EXPECT_FLOAT_EQ(s.mutSelect, 0.25f);
    // An unquoted comma ends the value, so the rest of the name is lost. The type line below keeps
    // its comma because the quotes enclose the whole line, label included.
    EXPECT_EQ(s.warriorAuthor, "Smith");
    EXPECT_EQ(s.warriorType, "94, nano");
    // hint-sca sets the third weight and leaves the other four at their default of 1000.
    EXPECT_EQ(s.strategyWeights, (std::array<std::int32_t, 5>{1000, 1000, 7, 1000, 1000}));
    // Of the two dat lines the later one counts.
    EXPECT_EQ(s.datWeight, 6);
    EXPECT_EQ(s.soupX, 10);  // INT(SQRT(100))
    EXPECT_EQ(s.benchDirLeaf, "");
}

TEST(LoadSettings, QuotedMarsCommandKeepsItsQuotes) {
    TempDir dir;
    Settings s;
    ASSERT_EQ(load(dir, minimal + "mars       :\"/opt/my sims/exmars\" -q\r\n", s), Messages{});
    // These quotes open after the label, not at the start of the line, so they are part of the
    // value, unlike those around the type line in the test above. The blank before -q lies outside
    // them and still passes the check for blanks.
    EXPECT_EQ(s.marsCommand, "\"/opt/my sims/exmars\" -q");
}

TEST(LoadSettings, HillCycleOnlyKeysAreNotReadAtStartUp) {
    TempDir dir;
    Settings s;
    ASSERT_EQ(load(dir, minimal + "name       : Evo\r\nthreshold  :5\r\nadvance    :3\r\n", s), Messages{});
    // The file does hold these three keys, yet the start-up read leaves them at their defaults.
    EXPECT_EQ(s.warriorName, "");
    EXPECT_EQ(s.threshold, 0);
    EXPECT_EQ(s.advance, 0);
    reloadSettings(s, dir.str());
    // The blank after the colon is kept in a text value, whereas numbers may have blanks before
    // them.
    EXPECT_EQ(s.warriorName, " Evo");
    EXPECT_EQ(s.threshold, 5);
    EXPECT_EQ(s.advance, 3);
}

TEST(LoadSettings, HintModeNineTurnsMutationOff) {
    TempDir dir;
    Settings s;
    ASSERT_EQ(load(dir, minimal + "Mutation   :1\r\nhint mode  :9\r\n", s), Messages{});
    EXPECT_EQ(s.mutation, 0);
    // The lines now come in the opposite order and Mutation asks for 3, which shows that hint mode
    // 9 wins wherever it stands in the file and at the hill-cycle read as well.
    dir.write("Tessaro.ini", minimal + "hint mode  :9\r\nMutation   :3\r\n");
    reloadSettings(s, dir.str());
    EXPECT_EQ(s.mutation, 0);
}

TEST(LoadSettings, BenchDirLeaf) {
    // The leaf is what follows the last slash, so a path that ends in a slash has an empty one.
    const std::pair<std::string, std::string> cases[] = {
        {"bench", "bench"}, {"warriors/nano", "nano"}, {"a/b/c", "c"}, {"bench/", ""}};
    for (const auto& [benchDir, leaf] : cases) {
        TempDir dir;
        // A bench warrior has to exist or the load would fail with the benchmark message. The
        // slash is added only where the directory doesn't already end in one.
        dir.write(benchDir + (benchDir.back() == '/' ? "" : "/") + "w.red", "dat 0\n");
        Settings s;
        ASSERT_EQ(load(dir, minimal + "EnableBench:1\r\nBenchDir   :" + benchDir + "\r\n", s), Messages{}) << benchDir;
        EXPECT_EQ(s.benchDirLeaf, leaf) << benchDir;
    }
}

// Without a file the checks would only fail on the defaults; the missing file is the one message.
TEST(LoadSettings, MissingFileKeepsDefaultsAndIsTheOnlyMessage) {
    TempDir dir;
    Settings s;
    // Calls loadSettings directly, because the load helpers would write the file first.
    EXPECT_EQ(loadSettings(s, dir.str(), warriorMasks()), (Messages{std::string(settingsMissingMessage)}));
    EXPECT_EQ(s.marsCommand, "exmars");
    EXPECT_EQ(s.soupSize, 100);
}

TEST(LoadSettings, AnUnreadableFileIsTheOnlyMessage) {
    TempDir dir;
    // A directory under the file's name exists but can't be read as a file. Unlike removed read
    // permission, this also holds when the tests run as root.
    std::filesystem::create_directory(dir.str() + "/Tessaro.ini");
    Settings s;
    EXPECT_EQ(loadSettings(s, dir.str(), warriorMasks()), (Messages{std::string(settingsUnreadableMessage)}));
}

// Some editors start a UTF-8 file with a byte-order mark; it is no part of the first label.
// Only a mark at the very start is skipped, at start-up and at every hill cycle.
TEST(LoadSettings, AByteOrderMarkAtTheStartIsSkipped) {
    const std::string mark = "\xEF\xBB\xBF";
    Settings s;
    EXPECT_EQ(loadSettingsText(s, mark + "hillsize   :10\r\nevo len    :20\r\n", ".", warriorMasks()), Messages{});
    EXPECT_EQ(s.hillSize, 10);
    Settings hill;
    // The freeze is limited to the hill size less 2, here 8, so the 3 read below is kept as it is.
    hill.hillSize = 10;
    reloadSettingsText(hill, mark + "hill freeze:3\r\n");
    EXPECT_EQ(hill.hillFreeze, 3);
    Settings inner;
    // Holds the range line as well, since loadSettingsText is called here without the filter in
    // load().
    const Messages hillMissing{m2, "'hillsize   :' is 0; allowed: 2 to 1000"};
    // Away from the start the mark becomes part of the label, which then matches nothing, so
    // hillsize keeps its default of 0.
    EXPECT_EQ(loadSettingsText(inner, "evo len    :20\r\n" + mark + "hillsize   :10\r\n", ".", warriorMasks()),
              hillMissing);
    Settings twice;
    // One mark is skipped and the second stays in front of the hillsize label. The evo len line is
    // still read, so the hill size is the one complaint.
    EXPECT_EQ(loadSettingsText(twice, mark + mark + "hillsize   :10\r\nevo len    :20\r\n", ".", warriorMasks()),
              hillMissing);
}

TEST(RateScaling, ByTheMutRateInForceWhereTheLineIsRead) {
    struct Case {
        const char* name;
        std::string ini;
        float atStartUp;
        float atHillCycles;
    };
    // Lines are handled from top to bottom and a rate is multiplied by the MutRate known at that
    // moment. In the first case that is still the default 1 at start-up, giving 0.02; at the hill
    // cycle the 2 from the earlier read is in force, giving 0.04. A rate the file doesn't name
    // keeps its default unscaled.
    const Case cases[] = {
        {"rate before MutRate", minimal + "InstrRate  :0.02\r\nMutRate    :2\r\n", 0.02f, 0.04f},
        {"rate after MutRate", minimal + "MutRate    :2\r\nInstrRate  :0.02\r\n", 0.04f, 0.04f},
        {"no MutRate", minimal + "InstrRate  :0.02\r\n", 0.02f, 0.02f},
        {"default is never scaled", minimal + "MutRate    :2\r\n", 0.01f, 0.01f},
    };
    for (const Case& c : cases) {
        TempDir dir;
        Settings s;
        ASSERT_EQ(load(dir, c.ini, s), Messages{}) << c.name;
        EXPECT_FLOAT_EQ(s.instrRate, c.atStartUp) << c.name;
        reloadSettings(s, dir.str());
        EXPECT_FLOAT_EQ(s.instrRate, c.atHillCycles) << c.name;
        // The rate is taken afresh from the file before it is scaled, so repeated reads stay at
        // 0.04 and don't climb to 0.08.
        reloadSettings(s, dir.str());
        EXPECT_FLOAT_EQ(s.instrRate, c.atHillCycles) << c.name << " (second hill cycle)";
    }
}

TEST(RateScaling, AllSixRatesScaleButReInsChanceDoesNot) {
    TempDir dir;
    Settings s;
    const std::string ini = minimal +
                            "MutRate    :0.5\r\nInstrRate  :0.1\r\nAddrRate   :0.2\r\nDataRate   :0.3\r\n"
                            "InsertRate :0.4\r\nDeleteRate :0.6\r\nSwapRate   :0.8\r\nReInsChance:0.5\r\n"
                            "DupLine    :0.5\r\n";
    ASSERT_EQ(load(dir, ini, s), Messages{});
    // MutRate is 0.5, so each of the six rates is half its line: 0.1 becomes 0.05 here.
    EXPECT_FLOAT_EQ(s.instrRate, 0.05f);
    EXPECT_FLOAT_EQ(s.addrRate, 0.1f);
    EXPECT_FLOAT_EQ(s.dataRate, 0.15f);
    EXPECT_FLOAT_EQ(s.insertRate, 0.2f);
    EXPECT_FLOAT_EQ(s.deleteRate, 0.3f);
    EXPECT_FLOAT_EQ(s.swapRate, 0.4f);
    // This and DupLine are also fractions in the file but are taken as written.
    EXPECT_FLOAT_EQ(s.reInsChance, 0.5f);
    EXPECT_FLOAT_EQ(s.dupLine, 0.5f);
}

TEST(ReloadSettings, ReadsOnlyTheHillCycleKeys) {
    TempDir dir;
    Settings s;
    ASSERT_EQ(load(dir, minimal + "evo rounds :100\r\nhill rounds:100\r\ncoresize   :80\r\nspl        :3\r\n", s),
              Messages{});
    // The new file changes keys of both kinds. Hill size, evo len, core size, mars command and
    // soup size must keep their start-up values, while the weights and threads must follow the
    // file.
    dir.write("Tessaro.ini",
              "hillsize   :20\r\nevo len    :30\r\ncoresize   :8000\r\nmars       :other\r\n"
              "spl        :9\r\nhint-pur   :5\r\nthreads    :1\r\nSoupSize   :7\r\n");
    // False means nothing had to be corrected: both round counts are absent from the new file but
    // still hold 100 from the first read.
    EXPECT_FALSE(reloadSettings(s, dir.str()));
    EXPECT_EQ(s.hillSize, 10);
    EXPECT_EQ(s.evoLen, 20);
    EXPECT_EQ(s.coreSize, 80);
    EXPECT_EQ(s.marsCommand, "exmars");
    EXPECT_EQ(s.soupSize, 100);
    EXPECT_EQ(s.splWeight, 9);
    EXPECT_EQ(s.strategyWeights[0], 5);
    EXPECT_EQ(s.threads, 1);
    // Keys missing from the file keep their last values.
    EXPECT_EQ(s.evoRounds, 100);
    EXPECT_EQ(s.hillRounds, 100);
}

TEST(ReloadSettings, SoupRoundsFallsBackToEvoRoundsEveryHillCycle) {
    TempDir dir;
    Settings s;
    ASSERT_EQ(load(dir, minimal + "evo rounds :40\r\nhill rounds:60\r\nSoupRounds :7\r\n", s), Messages{});
    reloadSettings(s, dir.str());
    EXPECT_EQ(s.soupRounds, 7);
    // SoupRounds is now gone from the file. Unlike other missing keys it doesn't keep its last
    // value of 7 but takes the evo rounds just read, 30.
    dir.write("Tessaro.ini", minimal + "evo rounds :30\r\nhill rounds:60\r\n");
    reloadSettings(s, dir.str());
    EXPECT_EQ(s.soupRounds, 30);
}

TEST(ReloadSettings, ClampsHillParameters) {
    struct Case {
        const char* name;
        std::string lines;
        // The expected return value of reloadSettings, which is true when at least one value was
        // corrected.
        bool clamped;
        std::int32_t hillFreeze, kothCount, evoRounds, hillRounds;
    };
    // Valid round counts for the cases about freeze and koth. Without them the counts would be 0,
    // get corrected to 50 and make the call return true for the wrong reason.
    const std::string rounds = "evo rounds :20\r\nhill rounds:30\r\n";
    // The hill size is 10 from the minimal text, so the freeze may be at most 8 and the koth count
    // at most 9; larger values are lowered to that. Round counts below 1 become 50. There is no
    // lower limit for freeze and koth, so negative values stay.
    const Case cases[] = {
        {"all in range", rounds + "hill freeze:8\r\nNo of koth :9\r\n", false, 8, 9, 20, 30},
        {"freeze above hill size - 2", rounds + "hill freeze:9\r\n", true, 8, 0, 20, 30},
        {"koth above hill size - 1", rounds + "No of koth :10\r\n", true, 0, 9, 20, 30},
        {"evo rounds below 1", "evo rounds :0\r\nhill rounds:30\r\n", true, 0, 0, 50, 30},
        {"hill rounds below 1", "evo rounds :20\r\nhill rounds:-3\r\n", true, 0, 0, 20, 50},
        {"negative freeze and koth pass", rounds + "hill freeze:-1\r\nNo of koth :-5\r\n", false, -1, -5, 20, 30},
    };
    for (const Case& c : cases) {
        TempDir dir;
        Settings s;
        // Start-up accepts these texts without a message; the limits are applied in the hill-cycle
        // read that follows.
        ASSERT_EQ(load(dir, minimal + c.lines, s), Messages{}) << c.name;
        EXPECT_EQ(reloadSettings(s, dir.str()), c.clamped) << c.name;
        EXPECT_EQ(s.hillFreeze, c.hillFreeze) << c.name;
        EXPECT_EQ(s.kothCount, c.kothCount) << c.name;
        EXPECT_EQ(s.evoRounds, c.evoRounds) << c.name;
        EXPECT_EQ(s.hillRounds, c.hillRounds) << c.name;
        // A value wrong in the file is corrected again at every hill cycle.
        EXPECT_EQ(reloadSettings(s, dir.str()), c.clamped) << c.name << " (second hill cycle)";
    }
}

TEST(ReloadSettings, MinimalFileRunsWithFiftyRounds) {
    TempDir dir;
    Settings s;
    ASSERT_EQ(load(dir, minimal, s), Messages{});
    // The minimal file names no round counts, so they are still 0 here and both get corrected to
    // 50.
    EXPECT_TRUE(reloadSettings(s, dir.str()));
    EXPECT_EQ(s.evoRounds, 50);
    EXPECT_EQ(s.hillRounds, 50);
    // The fallback takes the evo rounds after their correction, otherwise the soup would be left
    // with 0 rounds.
    EXPECT_EQ(s.soupRounds, 50);
    EXPECT_EQ(s.hillFreeze, 0);
    EXPECT_EQ(s.kothCount, 0);
    // The corrected rounds are kept like any value the file leaves out, so the next hill
    // cycle finds nothing to correct.
    EXPECT_FALSE(reloadSettings(s, dir.str()));
    EXPECT_EQ(s.evoRounds, 50);
}

}  // namespace
}  // namespace tessaro
