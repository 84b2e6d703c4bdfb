// Tests of loading the hill from warrior.ini and the warriors' header lines, and of rewriting warrior.ini.
#include "hill/hill_store.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/scripted_console.h"
#include "working_directory.h"
#include "platform/files.h"

namespace tessaro {
namespace {

using testing::printed;
using testsupport::readBytes;
using testing::WorkingDirectory;
using testing::writeFile;

// A complete header as an evolved warrior carries it. The benchscore line is the ninth token and
// so lies within the twelve that loadHill looks at; lines or commas added above it use up that
// room.
const char* kHeader =
    ";redcode-94nop\r\n;name Evo 12\r\n;author Ann\r\n;assert 1\r\n;evolved with -=< Tessaro >=-\r\n"
    ";evolved:10:11:12 01-02-2024\r\n;origin Paper 12\r\n;generation 3\r\n;benchscore 87.333 (bench 100 rounds)\r\n"
    "mov.i  $ 0 ,$ 1\r\nend\r\n";

TEST(LoadHill, ReadsTheHeaderLinesOfEveryPlace) {
    WorkingDirectory dir;
    writeFile("warrior.ini", "Evo12.red\r\nplain.red\r\n");
    writeFile("Evo12.red", kHeader);
    writeFile("plain.red", ";redcode\n  \t;author Bob, Smith\n;name Imp  \nmov 0, 1\n");
    Hill hill;
    ScriptedConsole console;
    loadHill(hill, 2, ".", console);
    const HillEntry& a = hill.place(1);
    EXPECT_EQ(a.fileName, "Evo12.red");
    EXPECT_EQ(a.residentName, "Evo 12");
    EXPECT_EQ(a.residentAuthor, "Ann");
    EXPECT_EQ(a.origin, "Paper 12");
    EXPECT_EQ(a.generation, 3);
    EXPECT_FLOAT_EQ(a.benchScore, 87.333f);
    const HillEntry& b = hill.place(2);
    EXPECT_EQ(b.residentAuthor, "Bob");  // indented line recognised; the comma ends the token
    EXPECT_EQ(b.residentName, "Imp  ");  // trailing blanks kept
    EXPECT_EQ(b.origin, "");
    EXPECT_EQ(b.generation, 0);
    EXPECT_EQ(printed(console), "");
}

// Numbers are read from the start of the value, and text without a leading number gives 0.
TEST(LoadHill, HeaderValueRules) {
    struct Case {
        std::string line;
        int generation;
        float benchScore;
    };
    // The score 123.456789 is cut to 123.45, not rounded to 123.46, while 87.333 in the header
    // above keeps three decimals; both fit a value cut after six characters. In the last row the
    // later "x" replaces the 3 already read, so a repeated line wins even when it holds no number.
    const Case cases[] = {
        {";generation 12", 12, 0},          {";generation x", 0, 0},
        {";generation 2.5", 2, 0},          {";benchscore 123.456789", 0, 123.45f},
        {";benchscore (none)", 0, 0},       {";benchscore 150    (b 20 rounds)", 0, 150},
        {";generation 12\r\n;benchscore 3\r\n;generation 7\r\n;benchscore x", 7, 0},  // the last one wins
    };
    for (const Case& c : cases) {
        WorkingDirectory dir;
        writeFile("warrior.ini", "w.red\r\n");
        // These three lines also keep the tested line from being the first token, which the reader
        // skips.
        std::string text = ";redcode\r\n;name n\r\n;author a\r\n";
        text.append(c.line).append("\r\n");
        writeFile("w.red", text);
        Hill hill;
        ScriptedConsole console;
        loadHill(hill, 1, ".", console);
        EXPECT_EQ(hill.place(1).generation, c.generation) << c.line;
        EXPECT_FLOAT_EQ(hill.place(1).benchScore, c.benchScore) << c.line;
    }
}

// Tokens end at a comma as well as at a line end, so code lines use up the limit faster than their
// number suggests.
TEST(LoadHill, OnlyTwelveTokensAreSeenAndTheFirstIsSkipped) {
    WorkingDirectory dir;
    writeFile("warrior.ini", "late.red\r\nfirst.red\r\n");
    // Code lines with commas push the author line beyond the twelfth token.
    writeFile("late.red", ";redcode\r\n;name Late\r\n;origin o\r\nmov 0,1\r\nmov 0,1\r\nmov 0,1\r\nmov 0,1\r\n"
                          "mov 0,1\r\n;author Hidden\r\n");
    writeFile("first.red", ";name Lost\r\n;author Ann\r\n");
    Hill hill;
    ScriptedConsole console;
    loadHill(hill, 2, ".", console);
    // In late.red the first three lines are three tokens and the five mov lines ten more, which
    // makes the author line the fourteenth. With four mov lines it would be the twelfth and still
    // be seen.
    EXPECT_EQ(hill.place(1).residentName, "Late");
    EXPECT_EQ(hill.place(1).residentAuthor, "N/A");
    EXPECT_EQ(hill.place(2).residentName, "N/A");
    EXPECT_EQ(hill.place(2).residentAuthor, "Ann");
    EXPECT_EQ(printed(console), "Warrior:late.red has no author\nWarrior:first.red has no name\n");
}

// The same hill is loaded twice on purpose: the "N/A" stored by the first load counts as a name,
// so the second load finds nothing to report.
TEST(LoadHill, DefaultsAndTheirMessagesAppearOncePerPlaceAndRun) {
    WorkingDirectory dir;
    writeFile("warrior.ini", "missing.red\r\ngone.red\r\n");
    Hill hill;
    ScriptedConsole first;
    loadHill(hill, 2, ".", first);
    EXPECT_EQ(printed(first),
              "Warrior:missing.red has no name\nWarrior:missing.red has no author\n"
              "Warrior:gone.red has no name\nWarrior:gone.red has no author\n");
    EXPECT_EQ(hill.place(1).residentName, "N/A");
    // Origin and generation are cleared on each load, unlike name and author, so values of an
    // earlier resident cannot stick to a place whose file lacks those lines.
    hill.place(1).origin = "stale";
    hill.place(1).generation = 9;
    ScriptedConsole second;
    loadHill(hill, 2, ".", second);
    EXPECT_EQ(printed(second), "");
    EXPECT_EQ(hill.place(1).origin, "");
    EXPECT_EQ(hill.place(1).generation, 0);
}

// A name already held by the place hides that the file has lost its own: no default is set and no
// message appears.
TEST(LoadHill, NameKeepsThePreviousValueWhenTheFileHasNone) {
    WorkingDirectory dir;
    writeFile("warrior.ini", "w.red\r\n");
    writeFile("w.red", ";redcode\r\n;name Old\r\n;author A\r\n");
    Hill hill;
    ScriptedConsole console;
    loadHill(hill, 1, ".", console);
    writeFile("w.red", ";redcode\r\n;author B\r\n");
    loadHill(hill, 1, ".", console);
    EXPECT_EQ(hill.place(1).residentName, "Old");
    EXPECT_EQ(hill.place(1).residentAuthor, "B");
    EXPECT_EQ(printed(console), "");
}

TEST(LoadHill, ListTokensAndShortLists) {
    WorkingDirectory dir;
    Hill hill;
    // The preset names show which places a load writes to and which it leaves alone.
    hill.place(1).fileName = "kept1.red";
    hill.place(2).fileName = "kept2.red";
    hill.place(3).fileName = "kept3.red";
    writeFile("warrior.ini", "  a b.red\r\nc.red,d.red\r\n");
    ScriptedConsole console;
    loadHill(hill, 2, ".", console);
    // Leading blanks are dropped but a blank inside a name stays, and the comma splits the second
    // line into two names. That makes three tokens for a hill of two.
    EXPECT_EQ(hill.place(1).fileName, "a b.red");
    EXPECT_EQ(hill.place(2).fileName, "c.red");
    EXPECT_EQ(hill.place(3).fileName, "d.red");  // read beyond hillSize, never used

    writeFile("warrior.ini", "");
    // The list's end is noticed only after the first token, so place 1 becomes empty while place 2
    // keeps the name from the load before.
    loadHill(hill, 2, ".", console);
    EXPECT_EQ(hill.place(1).fileName, "");  // one token is read even from an empty file
    EXPECT_EQ(hill.place(2).fileName, "c.red");
}

// The directory is used only to open files; the hill and the rewritten list hold the bare names,
// so saving does not add "run/" to them.
TEST(LoadHill, FilesAreTakenInsideTheWorkingDirectory) {
    WorkingDirectory dir;
    std::filesystem::create_directory("run");
    writeFile("run/warrior.ini", "w.red\r\n");
    writeFile("run/w.red", ";redcode\r\n;name Inside\r\n;author A\r\n");
    Hill hill;
    ScriptedConsole console;
    loadHill(hill, 1, "run", console);
    EXPECT_EQ(hill.place(1).fileName, "w.red");
    EXPECT_EQ(hill.place(1).residentName, "Inside");
    saveHillList(hill, "run");
    EXPECT_EQ(readBytes("run/warrior.ini"), "w.red\r\n");
    // An absolute name ignores the directory, and "." adds no prefix.
    EXPECT_EQ(pathInWorkDir("run", "/abs/x.red"), "/abs/x.red");
    EXPECT_EQ(pathInWorkDir(".", "x.red"), "x.red");
}

TEST(SaveHillList, WritesExactlyHillSizeLines) {
    WorkingDirectory dir;
    writeFile("warrior.ini", "a.red\r\nb.red\r\nc.red\r\nd.red\r\n");
    Hill hill;
    ScriptedConsole console;
    // saveHillList takes no count and relies on the size set by this load. The fourth name is in
    // the file but beyond that size, so saving drops d.red from the list.
    loadHill(hill, 3, ".", console);
    saveHillList(hill, ".");
    EXPECT_EQ(readBytes("warrior.ini"), "a.red\r\nb.red\r\nc.red\r\n");
}

}  // namespace
}  // namespace tessaro
