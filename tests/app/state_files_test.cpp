// Tests of the state files on real files: age.ini and evo.ini bytes, the top score of
// topscore.red, counting warrior.ini names, and the bootstrap of the hill list and starting warriors.
#include <gtest/gtest.h>

#include "app/state_files.h"
#include "support/temp_dir.h"

namespace tessaro {
namespace {

using testsupport::TempDir;

// Lays out exact bytes in a temporary directory, calls a state file function and compares its
// result or the bytes it leaves behind. In the case tables a null content means that the file is
// not created, which tells a missing file apart from an empty one. The expected bytes also fix the
// format: CRLF line ends, and a leading blank before a number that has no minus sign. The
// bootstrap tests compare the hill list together with the warrior files that it names.
TEST(StateFiles, WarriorMasksInOrder) {
    EXPECT_EQ(warriorMasks(), (std::vector<std::string>{"*.red", "*.war", "*.rc", "*.RED", "*.WAR", "*.RC"}));
}

TEST(StateFiles, AdvanceSpeciesNumber) {
    struct Case {
        const char* name;
        const char* age;  // nullptr: no file
        std::int32_t species;
        std::string written;
    };
    // The run gets the stored number and the file gets the next one. The halves show the order of
    // steps: 1 is added first, then the sum is rounded half to even. So 2.5 becomes 3.5, 4 is
    // written and the species is 3, while 1.5 becomes 2.5, 2 is written and the species is 1.
    // Content without a number counts as 0.
    const Case cases[] = {
        {"no file", nullptr, 0, " 1\r\n"},
        {"empty file", "", 0, " 1\r\n"},
        {"seven", " 7\r\n", 7, " 8\r\n"},
        {"minus one", "-1\r\n", -1, " 0\r\n"},
        {"two and a half", "2.5", 3, " 4\r\n"},
        {"one and a half", "1.5", 1, " 2\r\n"},
        {"not a number", "abc\r\n", 0, " 1\r\n"},
        {"minus five", "-5", -5, "-4\r\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        if (c.age) dir.write("age.ini", c.age);
        RunState run;
        advanceSpeciesNumber(dir.str(), run);
        EXPECT_EQ(run.speciesNumber, c.species) << c.name;
        EXPECT_EQ(dir.read("age.ini"), c.written) << c.name;
    }
}

TEST(StateFiles, SuccessiveHillCyclesCountUp) {
    TempDir dir;
    RunState run;
    advanceSpeciesNumber(dir.str(), run);
    EXPECT_EQ(run.speciesNumber, 0);
    // Works from the file the first call left, so the stored 1 becomes the species and 2 is
    // written.
    advanceSpeciesNumber(dir.str(), run);
    EXPECT_EQ(run.speciesNumber, 1);
    EXPECT_EQ(dir.read("age.ini"), " 2\r\n");
}

TEST(StateFiles, TotalEvolutionCycles) {
    // Reading returns the stored total plus 1, with the same rounding: 41.5 becomes 42.5 and then
    // the even 42. Saving writes the total unchanged, so a value passing through both is raised
    // just once.
    const std::pair<const char*, std::int32_t> cases[] = {
        {nullptr, 1}, {"", 1}, {" 99\r\n", 100}, {"abc", 1}, {"41.5", 42}, {"-3", -2}};
    for (const auto& [content, total] : cases) {
        TempDir dir;
        if (content) dir.write("evo.ini", content);
        EXPECT_EQ(readTotalEvolutionCycles(dir.str()), total) << (content ? content : "(missing)");
    }
    TempDir dir;
    RunState run;
    run.totalEvolutionCycles = 123;
    saveTotalCycles(dir.str(), run);
    EXPECT_EQ(dir.read("evo.ini"), " 123\r\n");
    run.totalEvolutionCycles = -4;
    saveTotalCycles(dir.str(), run);
    EXPECT_EQ(dir.read("evo.ini"), "-4\r\n");
}

TEST(StateFiles, TopScore) {
    // A score line must start in the first column and have a blank after the keyword. Its number
    // is cut, not rounded, to two decimals and raised by 0.0001: 123.456789 gives 123.45 and then
    // 123.4501. The raise also separates a score line without a number (0.0001) from no score line
    // at all (0).
    const std::pair<const char*, float> cases[] = {
        {nullptr, 0.0f},
        {";redcode-nano\r\n;name x\r\n", 0.0f},
        {";redcode\r\n;benchscore 87.5 (nano)\r\n", 87.5001f},
        {";benchscore 10.00 (a)\n;benchscore 12.25 (b)\n", 12.2501f},
        {";benchscore 123.456789\r\n", 123.4501f},
        {";benchscore (none)\r\n", 0.0001f},
        {" ;benchscore 50\r\n", 0.0f},
        {";benchscore\r\n", 0.0f},
    };
    for (const auto& [content, score] : cases) {
        TempDir dir;
        if (content) dir.write("topscore.red", content);
        EXPECT_FLOAT_EQ(readTopScore(dir.str()), score) << (content ? content : "(missing)");
    }
}

TEST(StateFiles, HillListNamesAreCountedByToken) {
    // An empty line between names counts as a name, but the final line break adds none. Leading
    // blanks are dropped while trailing ones stay part of the name.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {nullptr, {}},
        {"", {}},
        {"a.red\r\nb.red\r\n", {"a.red", "b.red"}},
        {"a.red\r\n\r\nb.red\r\n", {"a.red", "", "b.red"}},
        {"a.red\nb.red", {"a.red", "b.red"}},
        {"  spaced name.red \r\n", {"spaced name.red "}},
    };
    for (const auto& [content, names] : cases) {
        TempDir dir;
        if (content) dir.write("warrior.ini", content);
        EXPECT_EQ(readHillListNames(dir.str()), names) << (content ? content : "(missing)");
    }
}

TEST(Bootstrap, CompletesTheListWithStartingWarriors) {
    TempDir dir;
    dir.write("files/bot.red", ";redcode\n;name bot\nmov 0, 1");
    // The number in a new name is its place in the list: two names are given, so places 3 to 5 are
    // filled and bot1 and bot2 must not appear. The copies get CRLF line ends, even after the
    // template's unterminated last line.
    bootstrapHillList(dir.str(), {"alpha.red", "beta.red"}, 5);
    EXPECT_EQ(dir.read("warrior.ini"), "alpha.red\r\nbeta.red\r\nbot3.red\r\nbot4.red\r\nbot5.red\r\n");
    for (const char* bot : {"bot3.red", "bot4.red", "bot5.red"})
        EXPECT_EQ(dir.read(bot), ";redcode\r\n;name bot\r\nmov 0, 1\r\n") << bot;
    EXPECT_FALSE(dir.exists("bot1.red"));
    EXPECT_FALSE(dir.exists("bot2.red"));
}

TEST(Bootstrap, FromNothing) {
    TempDir dir;
    dir.write("files/bot.red", ";redcode\r\n\r\njmp 0\r\n");
    bootstrapHillList(dir.str(), {}, 3);
    EXPECT_EQ(dir.read("warrior.ini"), "bot1.red\r\nbot2.red\r\nbot3.red\r\n");
    EXPECT_EQ(dir.read("bot2.red"), ";redcode\r\n\r\njmp 0\r\n");
}

TEST(Bootstrap, TemplateMissingOrEmptyGivesOneEmptyLine) {
    // The cast gives both elements the type const char*, without which the type of the braced list
    // could not be deduced.
    for (const char* content : {static_cast<const char*>(nullptr), ""}) {
        TempDir dir;
        if (content) dir.write("files/bot.red", content);
        bootstrapHillList(dir.str(), {"keep.red"}, 2);
        EXPECT_EQ(dir.read("warrior.ini"), "keep.red\r\nbot2.red\r\n");
        EXPECT_EQ(dir.read("bot2.red"), "\r\n");
    }
}

TEST(Bootstrap, OverwritesAnExistingStartingWarrior) {
    TempDir dir;
    dir.write("files/bot.red", "dat 0, 0\n");
    // Longer than the template on purpose: a write that did not truncate the file would leave a
    // tail of the old text.
    dir.write("bot2.red", "old content that is longer\r\n");
    bootstrapHillList(dir.str(), {"a.red"}, 2);
    EXPECT_EQ(dir.read("bot2.red"), "dat 0, 0\r\n");
}

TEST(Bootstrap, KeepsEmptyNamesAsLines) {
    TempDir dir;
    dir.write("files/bot.red", "x\n");
    // The empty name takes up place 2, so the first free place is 4.
    bootstrapHillList(dir.str(), {"a.red", "", "b.red"}, 4);
    EXPECT_EQ(dir.read("warrior.ini"), "a.red\r\n\r\nb.red\r\nbot4.red\r\n");
}

}  // namespace
}  // namespace tessaro
