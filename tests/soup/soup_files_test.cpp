// Tests of the soup on disk: the load condition and directory, cell numbers from file names, the
// messages, saving every occupied cell (and creating the directory), and seeding from the candidate.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/scripted_console.h"
#include "support/temp_dir.h"
#include "soup/cell_file.h"
#include "soup/soup_files.h"
#include "soup_harness.h"

namespace tessaro {
namespace {

using testsupport::TempDir;

using testing::line;
using testing::putCell;
using testing::soupSettings;

// Each test sets up a temporary directory, a soup of 100 cells and a scripted console, loads or
// saves through a freshly built context, then checks the cells, the files and the console lines.
// The cell files made here carry a chosen A value and origin as markers: after a load they tell
// which file ended up in which cell. Settings must be changed before the load or save that is to
// see them. The last test writes no files and scripts the random draws instead.
std::vector<std::string> cellLines(std::int32_t aValue, const std::string& origin) {
    return {";redcode", ";origin " + origin, "mov.i  $ " + std::to_string(aValue) + " ,$ 1", "end"};
}

// Members are initialised in the order they are declared, so settings must stay above soup, which
// is created from it. The soup is sized once, 100 cells with room for two instructions each, and
// later changes to settings do not resize it. Mutation keeps its default, which has to be on for
// the tests that load without setting it.
struct FilesFixture {
    TempDir dir;
    Settings settings = soupSettings(100, 4, 2);
    Soup soup = createSoup(settings);
    RandomSource random{6};
    ScriptedConsole console;

    // Built anew for each load or save, so a setting changed between two calls takes effect in the
    // second.
    SoupFilesContext context() { return SoupFilesContext{settings, soup, random, console, dir.str()}; }
    void load() {
        SoupFilesContext c = context();
        loadSoup(c);
    }
    void save() {
        SoupFilesContext c = context();
        saveSoup(c);
    }
};

TEST(SoupFiles, LoadConditionAndDirectory) {
    struct Case {
        std::int32_t saveSoupMode, hillSave, mutation;
        const char* from;  // nullptr: no load
    };
    // Mode 1 picks soup whatever hillSave says; in modes 0 and 2 hillSave 1 picks species and
    // hillSave 0 loads nothing. The last two rows show that mutation 0 blocks either source.
    const std::vector<Case> cases = {
        {1, 0, 1, "soup"}, {1, 1, 1, "soup"}, {0, 1, 1, "species"}, {2, 1, 1, "species"},
        {0, 0, 1, nullptr}, {2, 0, 1, nullptr}, {1, 0, 0, nullptr}, {0, 1, 0, nullptr},
    };
    for (const Case& c : cases) {
        FilesFixture f;
        f.settings.saveSoupMode = c.saveSoupMode;
        f.settings.hillSave = c.hillSave;
        f.settings.mutation = c.mutation;
        // Both directories exist and both get a file for cell 3, so only the settings decide which
        // origin the cell ends up with.
        ASSERT_TRUE(makeDirectory(f.dir.file("soup")) && makeDirectory(f.dir.file("species")));
        writeLines(f.dir.file("soup/3.red"), cellLines(1, "from soup"));
        writeLines(f.dir.file("species/3.red"), cellLines(2, "from species"));
        f.load();
        const std::string what = std::to_string(c.saveSoupMode) + std::to_string(c.hillSave) +
                                 std::to_string(c.mutation);
        if (c.from == nullptr) {
            EXPECT_FALSE(isOccupied(f.soup, 3)) << what;
            EXPECT_TRUE(f.console.lines().empty()) << what;
            continue;
        }
        EXPECT_EQ(f.soup.cell(3).origin, std::string("from ") + c.from) << what;
        EXPECT_EQ(f.console.lines(), (std::vector<std::string>{
                                         std::string("(loading soup from ") + c.from + " directory)",
                                         "(soup loaded)"}))
            << what;
    }
}

// Numbers within 1 to 100 name their cell, leading zeros included, so 0042 gives 42. The names
// 250, 0 and x give no valid cell and are placed by a random draw; the .txt file is not loaded at
// all.
TEST(SoupFiles, FileNamesGiveTheirCellOrARandomOne) {
    FilesFixture f;
    f.settings.saveSoupMode = 1;
    ASSERT_TRUE(makeDirectory(f.dir.file("soup")));
    writeLines(f.dir.file("soup/17.red"), cellLines(17, "a"));
    writeLines(f.dir.file("soup/0042.red"), cellLines(42, "b"));
    writeLines(f.dir.file("soup/250.red"), cellLines(250, "c"));
    writeLines(f.dir.file("soup/x.red"), cellLines(-1, "d"));
    writeLines(f.dir.file("soup/0.red"), cellLines(-2, "e"));
    writeLines(f.dir.file("soup/17.txt"), cellLines(-3, "f"));
    f.load();
    EXPECT_EQ(f.soup.cell(17).at(1).aValue, 17);
    EXPECT_EQ(f.soup.cell(42).at(1).aValue, 42);
    int elsewhere = 0;
    for (std::int32_t n = 1; n <= 100; ++n) {
        if (n == 17 || n == 42 || !isOccupied(f.soup, n)) continue;
        const std::int32_t aValue = f.soup.cell(n).at(1).aValue;
        // Random cells may coincide, and then one file overwrites another, so the check accepts
        // any of the three markers instead of tying one to a cell.
        EXPECT_TRUE(aValue == 250 || aValue == -1 || aValue == -2) << n;
        ++elsewhere;
    }
    EXPECT_LE(elsewhere, 3);
    EXPECT_GE(elsewhere, 1);  // three random cells, at worst all the same one
    // Cells 17 and 42 are included this time, since 17.txt shares its number with a valid file and
    // could have overwritten cell 17.
    for (std::int32_t n = 1; n <= 100; ++n) {
        if (isOccupied(f.soup, n)) {
            EXPECT_NE(f.soup.cell(n).at(1).aValue, -3);
        }
    }
}

// Without the extension nothing is left of the name, hence no number. The leading dot must not
// hide the file from the load either.
TEST(SoupFiles, AFileNamedJustDotRedGoesToARandomCell) {
    FilesFixture f;
    f.settings.saveSoupMode = 1;
    ASSERT_TRUE(makeDirectory(f.dir.file("soup")));
    writeLines(f.dir.file("soup/.red"), cellLines(-4, "hidden"));
    f.load();
    int cells = 0;
    for (std::int32_t n = 1; n <= 100; ++n) {
        if (!isOccupied(f.soup, n)) continue;
        EXPECT_EQ(f.soup.cell(n).at(1).aValue, -4) << n;
        ++cells;
    }
    EXPECT_EQ(cells, 1);
    EXPECT_EQ(f.console.lines(), (std::vector<std::string>{"(loading soup from soup directory)", "(soup loaded)"}));
}

TEST(SoupFiles, NoSoupLoadedLineWhenTheLastFileHeldNoInstructionAndNothingForAMissingDirectory) {
    FilesFixture f;
    f.settings.saveSoupMode = 1;
    // With no soup directory yet, the load must end without even its first message.
    f.load();
    EXPECT_TRUE(f.console.lines().empty());
    ASSERT_TRUE(makeDirectory(f.dir.file("soup")));
    writeLines(f.dir.file("soup/5.red"), {";redcode", ";origin nothing here", "end"});
    f.load();
    EXPECT_EQ(f.console.lines(), std::vector<std::string>{"(loading soup from soup directory)"});
    EXPECT_FALSE(isOccupied(f.soup, 5));
    // The origin is stored although no instruction follows it, so a cell can have an origin and
    // still count as empty.
    EXPECT_EQ(f.soup.cell(5).origin, "nothing here");
}

TEST(SoupFiles, SaveWritesEveryOccupiedCellAndTheNextLoadRestoresThem) {
    FilesFixture f;
    f.settings.saveSoupMode = 1;
    putCell(f.soup, 2, {line(1, 1, 0, 7, 0), line(11, 2, -4, 3, 9)}, "Paper 12", 3);
    putCell(f.soup, 100, {line(58, 1, 1, 1, 1), line(10, 1, 0, 1, 0)}, "Random 100", 0);
    f.save();  // the directory is created
    EXPECT_EQ(f.console.lines(), std::vector<std::string>{"(saving soup)"});
    EXPECT_TRUE(fileExists(f.dir.file("soup/2.red")));
    EXPECT_TRUE(fileExists(f.dir.file("soup/100.red")));
    // Two files for two occupied cells: the 98 empty ones write nothing.
    EXPECT_EQ(listMatchingFiles(f.dir.file("soup"), "*").size(), 2u);
    EXPECT_EQ(readFileBytes(f.dir.file("soup/2.red")),
              std::string(";redcode\r\n;assert 1\r\n;origin Paper 12\r\n;generation 3\r\n"
                          "spl.b  $ 0 ,} 0\r\nmov.i  @ -4 ,# 9\r\nend\r\n"));

    // A stale file of a cell that is now empty stays and is loaded again.
    writeLines(f.dir.file("soup/7.red"), cellLines(7, "stale"));
    // A second fixture starts with an empty soup and a directory of its own, so whatever it holds
    // after the load came from the copied files.
    FilesFixture next;
    next.settings.saveSoupMode = 1;
    ASSERT_TRUE(makeDirectory(next.dir.file("soup")));
    for (const std::string& name : listMatchingFiles(f.dir.file("soup"), "*.red")) {
        ASSERT_TRUE(copyFile(f.dir.file("soup/" + name), next.dir.file("soup/" + name)));
    }
    next.load();
    // The opcode changes on the way through the file: 1 was written as spl.b, and reading that
    // text gives 18. The modes and values come back as saved, and opcode 11 of the second
    // instruction stays 11.
    EXPECT_EQ(next.soup.cell(2).at(1), line(18, 1, 0, 7, 0));
    EXPECT_EQ(next.soup.cell(2).at(2), line(11, 2, -4, 3, 9));
    EXPECT_EQ(next.soup.cell(2).origin, "Paper 12");
    EXPECT_EQ(next.soup.cell(2).generation, 3);
    EXPECT_EQ(next.soup.cell(100).origin, "Random 100");
    EXPECT_EQ(next.soup.cell(7).origin, "stale");
}

// Cell 2 is occupied in each case, so there is something to save and only the settings hold it
// back. Neither the message nor the directory may appear.
TEST(SoupFiles, SaveNeedsModeOneAndMutation) {
    for (const auto& [mode, mutation] : std::vector<std::pair<int, int>>{{0, 1}, {2, 1}, {1, 0}}) {
        FilesFixture f;
        f.settings.saveSoupMode = mode;
        f.settings.mutation = mutation;
        putCell(f.soup, 2, {line(1, 1, 0, 7, 0), line(1, 1, 0, 7, 0)}, "x", 0);
        f.save();
        EXPECT_TRUE(f.console.lines().empty());
        EXPECT_FALSE(directoryExists(f.dir.file("soup")));
    }
}

TEST(SoupFiles, SeedingCopiesTheCandidateIntoARandomCellWhenEnabled) {
    FilesFixture f;
    Warrior candidate(2);
    candidate.at(1) = line(9, 1, -1, 1, 0);
    candidate.at(2) = line(10, 1, 0, 1, 0);
    candidate.origin = "Stone 12";
    candidate.generation = 5;
    // A draw d picks cell floor(d * 100) + 1, so 0.305 gives 30 + 1 = 31.
    f.random.script({0.305});
    seedFromCandidate(f.settings, f.soup, candidate, f.random);
    EXPECT_EQ(f.soup.cell(31).at(1), candidate.at(1));
    EXPECT_EQ(f.soup.cell(31).origin, "Stone 12");
    EXPECT_EQ(f.soup.cell(31).generation, 5);

    f.settings.enableSeed = 0;
    f.settings.mutation = 0;
    // This draw stands for cell 1. Disabled seeding must not consume it, which is why one draw is
    // still in the script afterwards; the enabled call below then takes it.
    f.random.script({0.0});
    seedFromCandidate(f.settings, f.soup, candidate, f.random);
    EXPECT_FALSE(isOccupied(f.soup, 1));
    EXPECT_EQ(f.random.scriptLeft(), 1u);
    f.settings.enableSeed = 1;  // seeding does not depend on mutation
    seedFromCandidate(f.settings, f.soup, candidate, f.random);
    EXPECT_TRUE(isOccupied(f.soup, 1));
}

}  // namespace
}  // namespace tessaro
