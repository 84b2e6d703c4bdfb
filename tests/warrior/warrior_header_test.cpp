// The header lines of a warrior file read back by each use's rule: the hill entry, the stored top
// score, re-insertion and the progress picture, side by side on the same files, where they agree
// and where they part; the written lines and the top score's margin.
#include "warrior/warrior_header.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace tessaro {
namespace {

using testsupport::TempDir;

// Eleven instruction lines: a header line after them is past the hill's first twelve tokens.
std::string elevenInstructions() {
    // Each line adds at least one token, so together with ";redcode" the first twelve are used up
    // before the header line that follows.
    std::string text;
    for (int i = 0; i < 11; ++i) text += "dat 0, 0\r\n";
    return text;
}

// One text is put through four readers. A bench line gives the stored top score a margin of
// 0.0001, even for "(none)"; without a line that score is 0, re-insertion falls back to topScore
// and the chart has no value.
TEST(WarriorHeader, EachUseReadsTheBenchLineByItsOwnRule) {
    constexpr double topScore = 100.0;  // re-insertion's score for a file without a bench line
    struct Case {
        const char* name;
        std::string text;
        float hill;
        float storedTop;
        double reinsertion;
        std::optional<float> chart;
    };
    // The score field is six characters, so 123.4567 reads as 123.45. The hill reader accepts an
    // indented line and a token after a comma, which the line-based readers pass over, but it
    // stops after twelve tokens. The chart reads numbers more strictly: &H20 is no number to it,
    // and 1d2 ends at the 1.
    const Case cases[] = {
        {"a benchmarked file", ";redcode\r\n;name E\r\n;benchscore 87.33 (bench 100 rounds)\r\n", 87.33f, 87.3301f,
         87.33, 87.33f},
        {"not benchmarked yet", ";redcode\r\n;benchscore (none)\r\n", 0.0f, 0.0001f, 0.0, std::nullopt},
        {"no bench line", ";redcode\r\n;name E\r\n", 0.0f, 0.0f, topScore, std::nullopt},
        {"six characters only", ";redcode\r\n;benchscore 123.4567 (b)\r\n", 123.45f, 123.4501f, 123.45, 123.45f},
        {"the last line wins", ";redcode\r\n;benchscore 10\r\n;benchscore 20\r\n", 20.0f, 20.0001f, 20.0, 20.0f},
        {"past the first twelve tokens", ";redcode\r\n" + elevenInstructions() + ";benchscore 50\r\n", 0.0f,
         50.0001f, 50.0, 50.0f},
        {"an indented line", ";redcode\r\n  ;benchscore 40\r\n", 40.0f, 0.0f, topScore, std::nullopt},
        {"a token after a comma", ";redcode\r\n;name a, ;benchscore 7\r\n", 7.0f, 0.0f, topScore, std::nullopt},
        {"a hexadecimal number", ";redcode\r\n;benchscore &H20\r\n", 32.0f, 32.0001f, 32.0, std::nullopt},
        {"an exponent written with D", ";redcode\r\n;benchscore 1d2\r\n", 100.0f, 100.0001f, 100.0, 1.0f},
    };
    const TempDir dir;
    for (const Case& c : cases) {
        dir.write("w.red", c.text);
        const std::string path = dir.file("w.red");
        // The float comparison allows four units in the last place, about 0.00003 near 87.33, so
        // it still notices a missing margin of 0.0001. The re-insertion score is compared as a
        // double, which would expose a detour through float.
        EXPECT_FLOAT_EQ(readHillHeader(path).benchScore, c.hill) << c.name;
        EXPECT_FLOAT_EQ(storedTopScoreOf(readLines(path)), c.storedTop) << c.name;
        EXPECT_DOUBLE_EQ(reinsertionHeaderOf(readLines(path), topScore).benchScore, c.reinsertion) << c.name;
        EXPECT_EQ(chartBenchScoreOf(readLines(path)), c.chart) << c.name;
    }
}

// The hill wants a blank right after ";name", so a tab leaves it without a name, and it cuts the
// name at a comma. The other two keep the whole line. They part on an empty first name: the page
// stays with it, the picture goes on to the next one.
TEST(WarriorHeader, TheHillAndThePagesReadTheNameByTheirOwnRules) {
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::string> hill;
        std::string page;     // warriorNameIn: the first ";name" line
        std::string picture;  // warriorNameOf: the first ";name" line that names something
    };
    const Case cases[] = {
        {"a written file", ";redcode-nano\r\n;name Evo 7\r\n;author A\r\n", "Evo 7", "Evo 7", "Evo 7"},
        {"a tab after the prefix", ";redcode\r\n;name\tImp \r\n", std::nullopt, "Imp", "Imp"},
        {"an empty name first", ";redcode\r\n;name  \r\n;name Later\r\n", "Later", "", "Later"},
        {"a comma in the name", ";redcode\r\n;name Evo 3, the first\r\n", "Evo 3", "Evo 3, the first",
         "Evo 3, the first"},
        {"no name", ";redcode\r\nmov.i $0, $1\r\n", std::nullopt, "", ""},
    };
    const TempDir dir;
    for (const Case& c : cases) {
        dir.write("w.red", c.text);
        EXPECT_EQ(readHillHeader(dir.file("w.red")).name, c.hill) << c.name;
        EXPECT_EQ(warriorNameIn(c.text), c.page) << c.name;
        EXPECT_EQ(warriorNameOf(readLines(dir.file("w.red"))), c.picture) << c.name;
    }
}

// The file has two origin lines, and both the hill and re-insertion must report the later one. A
// file without these lines gives an empty origin and generation 0, and one that does not exist
// gives no name instead of an exception.
TEST(WarriorHeader, OriginAndGenerationAsTheHillTheSoupAndReinsertionReadThem) {
    const TempDir dir;
    dir.write("w.red", ";redcode\r\n;author Ann\r\n;origin Paper 12\r\n;generation 3\r\n;origin Stone 4\r\n");
    const HillHeader hill = readHillHeader(dir.file("w.red"));
    EXPECT_EQ(hill.origin, "Stone 4");
    EXPECT_EQ(hill.generation, 3);
    EXPECT_EQ(hill.author, "Ann");
    EXPECT_EQ(reinsertionHeaderOf(readLines(dir.file("w.red")), 0.0).origin, "Stone 4");

    dir.write("none.red", ";redcode\r\n;name X\r\n");
    EXPECT_EQ(readHillHeader(dir.file("none.red")).origin, "");
    EXPECT_EQ(readHillHeader(dir.file("none.red")).generation, 0);
    EXPECT_EQ(readHillHeader(dir.file("missing.red")).name, std::nullopt);

    // The blank belongs to the prefix: ";origin " is an origin line with an empty value, ";origin"
    // is not an origin line. In the same way an unreadable generation is 0, while an indented line
    // has none at all.
    EXPECT_EQ(originOfLine(";origin Paper 12"), "Paper 12");
    EXPECT_EQ(originOfLine(";origin "), "");
    EXPECT_EQ(originOfLine(";origin"), std::nullopt);
    EXPECT_EQ(generationOfLine(";generation 7"), 7);
    EXPECT_EQ(generationOfLine(";generation x"), 0);
    EXPECT_EQ(generationOfLine(" ;generation 7"), std::nullopt);
}

// The slack is 0.001, tested just to either side: 49.9991 lies 0.0009 below 50 and is taken,
// 49.9989 lies 0.0011 below and is not.
TEST(WarriorHeader, ReinsertionTakesAScoreUpTo0001BelowTheLeast) {
    struct Case {
        double score;
        double least;
        bool taken;
    };
    const Case cases[] = {{60.0, 50.0, true}, {50.0, 50.0, true}, {49.9991, 50.0, true}, {49.9989, 50.0, false},
                          {0.0, 0.0, true}, {0.0, 10.0, false}};
    for (const Case& c : cases) EXPECT_EQ(reinsertionReaches(c.score, c.least), c.taken) << c.score << " " << c.least;
}

// A stored 0 means that there is no bench score. The margin keeps a real score of 0 apart from
// that, since it is stored as 0.0001. Reading back takes the margin off again, so 50 is stored as
// 50.0001 and returns as 50.
TEST(WarriorHeader, TheStoredTopScoreIsTheBenchScoreAndItsMargin) {
    EXPECT_FLOAT_EQ(storedTopScore(87.33), 87.3301f);
    EXPECT_FLOAT_EQ(storedTopScore(87.33f), static_cast<float>(static_cast<double>(87.33f) + 0.0001));
    EXPECT_EQ(benchScoreOfStoredTop(0.0f), std::nullopt);
    // This has to be an ASSERT: it ends the test before the next line dereferences an empty
    // optional.
    ASSERT_TRUE(benchScoreOfStoredTop(storedTopScore(50.0)).has_value());
    EXPECT_FLOAT_EQ(*benchScoreOfStoredTop(storedTopScore(50.0)), 50.0f);
}

// The score field is always six characters wide: short numbers are padded with blanks and long
// ones cut, not rounded, so 123.456 becomes "123.45". A confirmed score is found only under the
// description it was written with. The benched line comes back with the margin added, 87.5 as
// 87.5001.
TEST(WarriorHeader, WrittenLinesReadBack) {
    EXPECT_EQ(originLine("Paper 12"), ";origin Paper 12");
    EXPECT_EQ(generationLine(-3), ";generation -3");
    EXPECT_EQ(benchScoreField(87.5f), "87.5  ");
    EXPECT_EQ(benchScoreField(123.456f), "123.45");
    EXPECT_EQ(confirmedLineText(87.5f, "bench, 14 rounds"), ";confirmed 87.5 (bench, 14 rounds)");
    EXPECT_EQ(confirmedScoreOfLine(confirmedLineText(87.5f, "d"), "d"), 87.5f);
    EXPECT_EQ(confirmedScoreOfLine(confirmedLineText(87.5f, "d"), "other"), std::nullopt);
    EXPECT_EQ(confirmedScoreOfLine(";confirmed x (d)", "d"), std::nullopt);
    EXPECT_EQ(originOfLine(originLine("Scanner 3")), "Scanner 3");
    EXPECT_EQ(generationOfLine(generationLine(41)), 41);
    EXPECT_FALSE(chartBenchScoreOf({std::string(unbenchedLine)}).has_value());
    EXPECT_FLOAT_EQ(storedTopScoreOf({benchLineText(87.5f, "bench", 100)}), 87.5001f);
}

}  // namespace
}  // namespace tessaro
