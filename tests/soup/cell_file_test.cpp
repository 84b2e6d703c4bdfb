// Tests of the soup file format: the bytes written for a cell, the round trip, and the reader's
// rules (highest equal index, three-character fallback, operands from the seventh character,
// malformed lines, filler, header lines), one small fixture per rule.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/files.h"
#include "soup/cell_file.h"
#include "soup/soup.h"
#include "soup_harness.h"
#include "support/temp_dir.h"

namespace tessaro {
namespace {

using testsupport::TempDir;

using testing::line;
using testing::putCell;
using testing::soupSettings;
using testing::texts;

TEST(CellFile, WritesTheShortHeaderTheInstructionLinesAndEnd) {
    TempDir dir;
    Soup soup = createSoup(soupSettings(5, 1, 2));
    // The arguments of line() are opcode entry, A mode, A value, B mode and B value. Entry 11
    // prints as mov.i and modes 1 and 2 as $ and @, so the first call becomes "mov.i  $ 5 ,@ -3".
    putCell(soup, 3, {line(11, 1, 5, 2, -3), line(13, 3, 0, 7, 12)}, "Paper 12", 4);
    ASSERT_TRUE(writeCellFile(soup, 3, 2, dir.file("3.red")));
    // The opcode is padded to seven columns, so the A mode starts in the eighth whether the name
    // has five letters or six. Every line, end included, closes with CR LF.
    EXPECT_EQ(readFileBytes(dir.file("3.red")),
              std::string(";redcode\r\n;assert 1\r\n;origin Paper 12\r\n;generation 4\r\n"
                          "mov.i  $ 5 ,@ -3\r\nadd.ab # 0 ,} 12\r\nend\r\n"));
}

TEST(CellFile, InPlaceWriteKeepsTheFileAndCutsItToTheNewLength) {
    TempDir dir;
    const std::string path = dir.file("soupwar1.red");
    Soup soup = createSoup(soupSettings(5, 1, 2));
    // The first cell must give the longer file, hence the six-digit values and the long origin.
    // With two files of equal length, a write that forgot to cut the old tail would still pass.
    putCell(soup, 1, {line(1, 1, 100000, 1, 200000), line(1, 1, 300000, 1, 400000)}, "a long origin text", 123456);
    putCell(soup, 2, {line(10, 1, 0, 1, 0), line(10, 1, 0, 1, 0)}, "", 0);
    ASSERT_TRUE(writeCellFile(soup, 1, 2, path, CellFileWrite::InPlace));
    // The struct keyword is needed because the function stat hides the type of the same name.
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    ASSERT_TRUE(writeCellFile(soup, 2, 2, path, CellFileWrite::InPlace));
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // An equal inode number shows that the second write went into the existing file. Writing a new
    // file and renaming it over the path would normally change the number.
    EXPECT_EQ(before.st_ino, after.st_ino);
    // An empty origin still gets its header line, which ends in a space. Any leftover of the first
    // cell would show up after end.
    EXPECT_EQ(readFileBytes(path), std::string(";redcode\r\n;assert 1\r\n;origin \r\n;generation 0\r\n"
                                               "dat.f  $ 0 ,$ 0\r\ndat.f  $ 0 ,$ 0\r\nend\r\n"));
}

TEST(CellFile, RoundTripIsStableAfterTheFirstNormalisation) {
    TempDir dir;
    Soup soup = createSoup(soupSettings(5, 1, 3));
    // Entry 2 prints as mov.i, which reads back as entry 11; mode 9 prints as $, read back as 1.
    putCell(soup, 1, {line(2, 1, 5, 2, -3), line(1, 9, -7, 8, 0), line(58, 6, 2147483647, 5, -2147483647)},
            "Scanner 7", 9);
    // The chain is cell 1 to a.red to cell 2 to b.red to cell 3, so the second trip starts from
    // indices that the reader itself chose.
    ASSERT_TRUE(writeCellFile(soup, 1, 3, dir.file("a.red")));
    EXPECT_EQ(readCellFile(dir.file("a.red"), soup, 2, 3), 3);
    const Warrior& read = soup.cell(2);
    EXPECT_EQ(read.at(1), line(11, 1, 5, 2, -3));
    // Entry 1 prints the same text as entry 18, and the reader settles on the higher index, so 1
    // comes back as 18.
    EXPECT_EQ(read.at(2), line(18, 1, -7, 8, 0));
    // The largest 32-bit value and its negation must pass through text without overflow or
    // clamping.
    EXPECT_EQ(read.at(3), line(58, 6, 2147483647, 5, -2147483647));
    EXPECT_EQ(read.origin, "Scanner 7");
    EXPECT_EQ(read.generation, 9);
    // The bytes match although cells 1 and 2 hold different indices: normalising changes the
    // numbers of entries and modes, not what they print as.
    ASSERT_TRUE(writeCellFile(soup, 2, 3, dir.file("b.red")));
    EXPECT_EQ(readFileBytes(dir.file("a.red")), readFileBytes(dir.file("b.red")));
    EXPECT_EQ(readCellFile(dir.file("b.red"), soup, 3, 3), 3);
    EXPECT_EQ(texts(soup.cell(3).instructions, 3), texts(read.instructions, 3));
    // Comparing texts cannot tell entry 2 from entry 11, since both print as mov.i. Comparing the
    // instruction itself shows that 11 stays 11 on the second trip.
    EXPECT_EQ(soup.cell(3).instructions[0], read.instructions[0]);
}

// One reader rule with its input lines and the expected state of the cell; the rule text is
// printed when a check fails.
struct ReaderCase {
    const char* rule;
    std::vector<std::string> lines;
    bool occupied;
    std::vector<Instruction> instructions;  // checked when occupied
    std::string origin;
    std::int32_t generation;
    // Return value of the reader. In the rows that leave the cell occupied, filler brings it up to
    // evoLen, so one good line gives 3. In the malformed rows it is the number of instruction
    // lines taken, the bad one included.
    std::int32_t count;
};

TEST(CellFile, ReaderRules) {
    const Instruction filler{10, 1, 0, 1, 0};
    // In "jmp 1 $ 2 ,$ 3" the first six characters are "jmp 1 ", which is no opcode text, so "jmp"
    // alone selects entry 49. The operands begin at the seventh character, the $, and give mode 1
    // with value 2, then mode 1 with value 3. In "jmp $1, $2" that seventh character is the comma,
    // so no A operand is left and the line is malformed.
    const std::vector<ReaderCase> cases = {
        {"highest equal index", {"spl.b  $ 0 ,} 0", "mov    # 1 ,$ 2"}, true,
         {line(18, 1, 0, 7, 0), line(41, 3, 1, 1, 2), filler}, "???", 0, 3},
        {"three-character fallback, operands from the seventh character", {"jmp 1 $ 2 ,$ 3"}, true,
         {line(49, 1, 2, 1, 3), filler, filler}, "???", 0, 3},
        {"the seventh character is a comma", {"jmp $1, $2"}, false, {}, "???", 0, 1},
        {"nothing after six characters", {"dat.f  $ 0 ,$ 0", "jmp 5"}, false, {}, "???", 0, 2},
        {"no comma", {"mov.i  $ 1 $ 2"}, false, {}, "???", 0, 1},
        {"an unknown A mode", {"mov.i  x 1 ,$ 2"}, false, {}, "???", 0, 1},
        {"an unknown B mode", {"mov.i  $ 1 ,x 2"}, false, {}, "???", 0, 1},
        {"a malformed line later empties the cell for good",
         {";origin Stone 3", "mov.i  $ 1 ,$ 2", "add.f  $ 1", "dat.f  $ 0 ,$ 0", ";generation 5"}, false, {},
         "Stone 3", 5, 3},
        {"blanks around the operands", {"add.ab #   4  ,  @   -2  "}, true, {line(13, 3, 4, 2, -2), filler, filler},
         "???", 0, 3},
        {"lines beyond evoLen are ignored, headers anywhere, the last one winning",
         {";origin A", "mov.i  $ 1 ,$ 1", "mov.i  $ 2 ,$ 2", "mov.i  $ 3 ,$ 3", "mov.i  $ 4 ,$ 4", "bad line",
          "add.f  x", ";origin B", ";generation 12.5"},
         true, {line(11, 1, 1, 1, 1), line(11, 1, 2, 1, 2), line(11, 1, 3, 1, 3)}, "B", 12, 3},
        {"a non-numeric generation", {";generation many", "nop    $ 0 ,$ 0"}, true,
         {line(58, 1, 0, 1, 0), filler, filler}, "???", 0, 3},
        {"indented and unknown lines are skipped",
         {";redcode-94nop", ";name Evo 3", "  mov.i  $ 1 ,$ 1", "ORG 0", "sub.x  * 3 ,{ -1", "end"}, true,
         {line(45, 8, 3, 6, -1), filler, filler}, "???", 0, 3},
        {"an empty file", {}, false, {}, "???", 0, 0},
    };
    for (const ReaderCase& c : cases) {
        Soup soup = createSoup(soupSettings(5, 1, 3));
        putCell(soup, 2, {line(9, 1, 1, 1, 1), line(9, 1, 1, 1, 1), line(9, 1, 1, 1, 1)}, "old", 7);
        Warrior& cell = soup.cell(2);
        EXPECT_EQ(readWarriorLines(c.lines, cell, 3), c.count) << c.rule;
        EXPECT_EQ(isOccupied(soup, 2), c.occupied) << c.rule;
        EXPECT_EQ(cell.origin, c.origin) << c.rule;
        EXPECT_EQ(cell.generation, c.generation) << c.rule;
        // Rows for an emptied cell carry no instructions, so reading element 0 outside this guard
        // would run past an empty vector. An occupied row must list all three, filler included.
        if (c.occupied) {
            EXPECT_EQ(texts(cell.instructions, 3), texts(c.instructions, 3)) << c.rule;
            EXPECT_EQ(cell.at(1), c.instructions[0]) << c.rule;
        }
    }
}

TEST(CellFile, AMissingFileEmptiesTheCellAndACandidateFileReadsBack) {
    TempDir dir;
    Soup soup = createSoup(soupSettings(5, 1, 2));
    putCell(soup, 1, {line(1, 1, 1, 1, 1), line(1, 1, 1, 1, 1)}, "old", 3);
    // A missing file is not treated as "keep the old cell": the result is 0 and the instructions,
    // origin and generation are all reset.
    EXPECT_EQ(readCellFile(dir.file("missing.red"), soup, 1, 2), 0);
    EXPECT_FALSE(isOccupied(soup, 1));
    EXPECT_EQ(soup.cell(1).origin, "???");
    EXPECT_EQ(soup.cell(1).generation, 0);

    // A hill warrior in the candidate layout: header comments, template lines, the body, end.
    writeLines(dir.file("Evo12.red"),
               {";redcode-94nop", ";name Evo 12", ";author A. Uthor", ";assert 1", ";evolved with -=< Tessaro >=-",
                ";evolved:10:11:12 01-02-2026", ";origin Paper 12", ";generation 0", ";benchscore  97.50 (x)",
                "spl.b  $ 0 ,} 0", "mov.i  # 4 ,@ 1", "end"});
    // Only the two instruction lines count towards the result. The reader passes over the comments
    // it does not know and the end line, but still picks up the origin among them.
    EXPECT_EQ(readCellFile(dir.file("Evo12.red"), soup, 1, 2), 2);
    EXPECT_EQ(soup.cell(1).at(1), line(18, 1, 0, 7, 0));
    EXPECT_EQ(soup.cell(1).at(2), line(11, 3, 4, 2, 1));
    EXPECT_EQ(soup.cell(1).origin, "Paper 12");
}

}  // namespace
}  // namespace tessaro
