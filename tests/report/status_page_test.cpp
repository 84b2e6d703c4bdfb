// Tests of the status page: a whole page against a fixture written by hand, the rows' conditions
// and number formats, the templates, the escaping of outside texts and the replaced files.
#include "report/status_page.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "hill/hill_store.h"
#include "report/html_text.h"
#include "report_test_support.h"
#include "platform/random_source.h"
#include "settings/settings.h"
#include "support/nano_simulator.h"

namespace tessaro {
namespace {

using testing::seedPicking;
using testing::TempWorkDir;

// Builds the parameters every PageFixture starts from; a test then changes the few fields it is
// about and compares the page's lines with literal text. Fields left out here keep the defaults of
// the Settings record, and the tests lean on some of them, such as the ReInsert Chance row that
// reads 0.05. A changed value can therefore break both the rows expected below and the whole-page
// fixture.
Settings fixtureSettings() {
    Settings s;
    s.warriorName = "Evo";
    s.warriorAuthor = "Tessaro <t@x>";
    s.warriorType = "nano";
    // Matches the three places that fixtureHill fills. With hillRounds at 100 a warrior meets 2
    // opponents and fights 200 rounds.
    s.hillSize = 3;
    s.evoRounds = 50;
    s.hillRounds = 100;
    s.threshold = 5;
    s.advance = -2;
    s.hillFreeze = 0;
    s.kothCount = 3;
    s.hillSave = 1;
    testsupport::withNanoSimulator(s);
    s.evoLen = 5;
    s.hintMode = 7;
    s.soupRounds = 50;
    // Mode 5 together with a riTopPerc above 0 brings up the "Percent of top score" row;
    // RowConditionsAndValues changes one or the other and expects the row to be gone.
    s.reInsMode = 5;
    s.riTopPerc = 80;
    s.mutByProb = 1;
    s.datWeight = 5;
    s.instrRate = 0.05f;
    s.addrRate = 0.05f;
    s.dataRate = 0.1f;
    s.swapRate = 0.02f;
    s.enableBench = 1;
    s.benchDir = "warriors/bench";
    s.benchDirLeaf = "bench";
    s.showExtra = 1;
    s.displayTS = 1;
    s.soupSize = 10;
    s.soupX = 3;
    s.soupDisplay = 1;
    return s;
}

// Fills places 1 to 3, counted from 1. The last four numbers of an entry are wins, ties, losses
// and score, and they agree with each other: place 1 has 120 + 20 + 60 = 200 rounds and 3 * 120 +
// 20 = 380 points. The texts carry the awkward cases: a blank in a file name, an ampersand, markup
// in a warrior's name and an empty strategy.
Hill fixtureHill() {
    Hill hill;
    hill.place(1) = {"Evo3.red", "Evo 3", "Tessaro", "Paper 12", 4, 140.0f, 120, 20, 60, 380};
    hill.place(2) = {"Evo 5.red", "Evo 5", "A & B", "", 0, 87.333f, 70, 10, 120, 220};
    hill.place(3) = {"bot3.red", "<b>x</b>", "N/A", "St", 2, 0.0f, 50, 30, 120, 180};
    return hill;
}

// Owns the settings and the hill that a page is made from, a fresh pair for each test or table
// case, so no case sees another's changes.
struct PageFixture {
    Settings settings = fixtureSettings();
    Hill hill = fixtureHill();
    // The input points at this fixture's own members. The fixture must outlive it, and a change
    // made to settings or hill after this call is still seen through it. Soup, random source and
    // work directory stay unset, as the table functions are tested without them.
    StatusPageInput input() const {
        StatusPageInput in;
        in.settings = &settings;
        in.hill = &hill;
        // Equals the name at place 2 of the fixture hill, so that row is the newcomer's.
        in.newWarriorName = "Evo 5";
        in.speciesNumber = 7;
        in.totalEvolutionCycles = 123;
        // 200 rounds per warrior divided by 100, which turns points into points per 100 rounds:
        // 380 / 2 gives 190.
        in.scoreDivisor = 2.0f;
        in.topScore = 140.0001f;
        return in;
    }
};

// Reads the expected page as raw bytes from the source tree, so line endings count in the
// comparison too.
std::string fixture(const std::string& name) {
    return testsupport::readBytes(std::string(TESSARO_SOURCE_DIR) + "/tests/report/fixtures/" + name);
}

// Compares whole lines, not parts of them. A row that the page spreads over two lines has to be
// looked for as two strings, the label's and the value's.
bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(StatusPage, WholePageWithItsSoupMatchesTheHandWrittenFixture) {
    TempWorkDir work;
    work.write("files/header.ini", "<html><head><title>Hill, nano</title></head>\r\n<body>\r\n");
    work.write("topscore.red", ";redcode-nano\r\n;name Evo 3\r\n;assert CORESIZE<100 && 1\r\nMOV.I $ 0, $ 1\r\n");
    // An index.htm is already there, so the test also shows that writing replaces an older page
    // and doesn't append to it.
    work.write("index.htm", "old page");
    PageFixture page;
    // The input keeps only the addresses of soup and random, so both must live until
    // writeStatusPage returns.
    const Soup soup = testing::soupOfTen(page.settings);
    // The page has to come out the same in each run to match the fixture, so the random source
    // gets a chosen seed.
    RandomSource random(seedPicking(2, 10));
    StatusPageInput input = page.input();
    input.soup = &soup;
    input.random = &random;
    input.workDir = work.str();
    writeStatusPage(input);
    EXPECT_EQ(work.read("index.htm"), fixture("status_page.htm"));
    // The temporary name must not be left in the work directory once the page is in place.
    EXPECT_FALSE(work.exists("indexhtm.tmp"));
}

TEST(StatusPage, TemplatesAreReadTokenWise) {
    TempWorkDir work;
    struct Case {
        const char* bytes;
        std::vector<std::string> lines;
    };
    // A comma or a line end closes a token, and blanks before a token are dropped. Quotes keep a
    // comma inside the token and are themselves removed. An empty line between two others yields
    // an empty string, while a line end at the very end of the file adds nothing.
    const Case cases[] = {
        {"one, two\r\n", {"one", "two"}},
        {"  indented\n\"quoted, kept\"\n", {"indented", "quoted, kept"}},
        {"", {""}},
        {"a\r\n\r\nb", {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        work.write("t.ini", c.bytes);
        EXPECT_EQ(templateLines(work.file("t.ini")), c.lines) << c.bytes;
    }
    // A missing template reads like an empty one, as a single empty line, and not as an empty
    // list.
    EXPECT_EQ(templateLines(work.file("missing.ini")), std::vector<std::string>{""});
}

TEST(StatusPage, StrategyAndMutationShares) {
    struct Case {
        int hintMode;
        float mutSelect;
        int mutation;
        std::array<std::int32_t, 5> weights;
        std::vector<std::string> rows;  // pure, paper, scanner, stone, fragment, optimizer, mutation value
    };
    const std::string on = "<b>On</b>";
    // A share is the percentage left over by mutation times the weight, divided by the sum of
    // weights, rounded down. In the first case that is 50 * 1000 / 5000 = 10. With mutation off
    // the full 100 is shared out, whatever mutSelect says: 100 * 1 / 3 gives 33. The weight of a
    // strategy that shows Off still counts in the sum, as pure does in modes 1 and 8. The 0.3f
    // case must give 70, although 0.3f is not exactly 0.3.
    const Case cases[] = {
        {7, 0.5f, 1, {1000, 1000, 1000, 1000, 1000}, {"10", "10", "10", "10", "10", "Off", on + " (50%)"}},
        // floor(75 * 3000 / 4000)
        {1, 0.25f, 1, {1000, 3000, 0, 0, 0}, {"Off", "56", "Off", "Off", "Off", "Off", on + " (25%)"}},
        {8, 0.5f, 0, {1, 1, 1, 0, 0}, {"Off", "33", "33", "Off", "Off", "Off", "Off"}},
        {4, 0.3f, 1, {0, 0, 0, 0, 7}, {"Off", "Off", "Off", "70", "Off", "Off", on + " (30%)"}},
        {9, 0.5f, 0, {1000, 1000, 1000, 1000, 1000}, {"Off", "Off", "Off", "Off", "Off", on, "Off"}},
        // No weights at all: no share can be computed.
        {7, 0.5f, 1, {0, 0, 0, 0, 0}, {"-", "-", "-", "-", "-", "Off", on + " (50%)"}},
    };
    // In the order of the first five strings of Case::rows, since one index serves both.
    const char* labels[] = {"pure:", "paper:", "scanner:", "stone:", "fragment:"};
    for (const Case& c : cases) {
        PageFixture page;
        page.settings.hintMode = c.hintMode;
        page.settings.mutSelect = c.mutSelect;
        page.settings.mutation = c.mutation;
        page.settings.strategyWeights = c.weights;
        const std::vector<std::string> lines = parameterTableLines(page.input());
        for (int i = 0; i < 5; ++i) {
            // Off stands alone, while a share is wrapped, so "10" becomes "<b>On</b> (10%)" and
            // the dash of a zero weight sum becomes "<b>On</b> (-%)".
            const std::string value = c.rows[i] == "Off" ? "Off" : on + " (" + c.rows[i] + "%)";
            EXPECT_TRUE(contains(lines, "<tr><td>" + std::string(labels[i]) + "</td><td>" + value + "</td></tr>"))
                << c.hintMode << " " << labels[i];
        }
        EXPECT_TRUE(contains(lines, "<tr><td>optimizer:</td><td>" + c.rows[5] + "</td></tr>"));
        const auto mutationRow = std::find(lines.begin(), lines.end(), "<tr><td>mutation:</td><td>");
        // Must stop the test here, because the next line reads the element after the one found.
        ASSERT_NE(mutationRow, lines.end());
        EXPECT_EQ(*(mutationRow + 1), c.rows[6] + "</td></tr>") << c.hintMode;
    }
}

TEST(StatusPage, WithoutMutationTheSoupSectionIsGoneAndTheTableEndsAfterOff) {
    PageFixture page;
    page.settings.mutation = 0;
    const std::vector<std::string> lines = parameterTableLines(page.input());
    EXPECT_FALSE(contains(lines, "<tr bgcolor=#AAAAAA><th>Soup Parameter</th><th></th></tr>"));
    // The last four lines are compared as a block, which proves that nothing stands between the
    // Off value and the end of the table.
    const std::vector<std::string> tail(lines.end() - 4, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"<tr bgcolor=#AAAAAA><th>Mutation Parameter</th><th></th></tr>",
                                              "<tr><td>Mutation:</td><td>", "Off</td></tr>", "</tbody></table>"}));
}

TEST(StatusPage, RowConditionsAndValues) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*change)(Settings&);
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {"reInsMode 7 reads Random, no percentage row",
         [](Settings& s) { s.reInsMode = 7; },
         {"<tr><td>ReInsert Mode:</td><td>", "Random</td></tr>", "<tr><td>ReInsert Chance:</td><td>0.05</td></tr>"},
         {"<tr><td>Percent of top score:</td><td>80</td></tr>"}},
        {"reInsMode 0 hides the re-insertion rows",
         [](Settings& s) { s.reInsMode = 0; },
         {},
         {"<tr><td>ReInsert Mode:</td><td>", "<tr><td>ReInsert Chance:</td><td>0.05</td></tr>"}},
        {"reInsMode 5 with riTopPerc 0 has no percentage row",
         [](Settings& s) { s.riTopPerc = 0; },
         {"Species</td></tr>"},
         {"<tr><td>Percent of top score:</td><td>0</td></tr>"}},
        {"modes 2 3 4 by name",
         [](Settings& s) { s.reInsMode = 4; },
         {"topscore.red</td></tr>"},
         {}},
        {"bench off hides the bench directory",
         [](Settings& s) { s.enableBench = 0; },
         {},
         {"<tr><td>Bench Directory:</td><td>bench</td></tr>"}},
        {"mutByProb off hides dat",
         [](Settings& s) { s.mutByProb = 0; },
         {"<tr><td>MutByProb:</td><td>", "Off</td></tr>"},
         {"<tr><td>dat:</td><td> 5</td></tr>"}},
        {"topology 0 is a grid",
         [](Settings& s) { s.topology = 0; },
         {"<tr><td>Topology:</td><td>Grid</td></tr>"},
         {}},
        {"hill save off",
         [](Settings& s) { s.hillSave = 0; },
         {"<tr><td>hill save:</td><td>", "Off</td></tr>"},
         {}},
        {"negative freeze and small reals",
         [](Settings& s) {
             s.hillFreeze = -1;
             // Small reals are written in their short form with an exponent, so the value doesn't
             // shrink to a row of zeros.
             s.mutSelect = 0.00001f;
         },
         {"<tr><td>hill freeze:</td><td>Top -1</td></tr>", "<tr><td>MutSelect:</td><td>1e-05</td></tr>"},
         {}},
    };
    for (const Case& c : cases) {
        PageFixture page;
        c.change(page.settings);
        const std::vector<std::string> lines = parameterTableLines(page.input());
        for (const std::string& line : c.present) EXPECT_TRUE(contains(lines, line)) << c.what << ": " << line;
        // An absent line proves something only if it is spelled just as the page would write it
        // with the fixture's values, for example "bench" from benchDirLeaf or 80 from riTopPerc.
        for (const std::string& line : c.absent) EXPECT_FALSE(contains(lines, line)) << c.what << ": " << line;
    }
}

TEST(StatusPage, CyclesPerHillAge) {
    struct Case {
        int species, total;
        const char* value;
    };
    // The quotient is rounded down, not towards zero: 123 / 7 gives 17 and 5 / -2 gives -3. A
    // species number of 0 gives a dash instead of a division.
    const Case cases[] = {{7, 123, "17"}, {3, 3, "1"}, {1, 1000000, "1000000"}, {0, 5, "-"}, {-2, 5, "-3"}};
    for (const Case& c : cases) {
        PageFixture page;
        StatusPageInput input = page.input();
        input.speciesNumber = c.species;
        input.totalEvolutionCycles = c.total;
        EXPECT_TRUE(contains(parameterTableLines(input),
                             std::string("<tr><td>cycles per hill age:</td><td>") + c.value + "</td></tr>"))
            << c.species;
    }
}

TEST(StatusPage, HillRowsFormatsAndColumns) {
    // 8 warriors, 100 rounds: 350 wins of 700 rounds is 50.00.
    PageFixture page;
    page.settings.hillSize = 8;
    page.settings.showExtra = 0;
    for (int p = 1; p <= 8; ++p) {
        // Clears what fixtureHill put into places 1 to 3, so that figures not set below are 0.
        page.hill.place(p) = HillEntry{};
        page.hill.place(p).fileName = "w" + std::to_string(p) + ".red";
        page.hill.place(p).residentName = "W" + std::to_string(p);
        page.hill.place(p).residentAuthor = "A";
    }
    page.hill.place(1).score = 1000;
    page.hill.place(2).wins = 350;
    page.hill.place(2).score = 15;
    StatusPageInput input = page.input();
    input.newWarriorName = "W8";
    // Seven opponents at 100 rounds are 700 rounds, hence 7. The score of 15 at place 2 becomes 15
    // / 7 = 2.14, and its last column is 15 of place 1's 1000, or 1.50.
    input.scoreDivisor = 7.0f;
    const std::vector<std::string> lines = hillTableLines(input);
    // One opening line, the heading, 8 rows, the caption and the closing line. Place p therefore
    // stands at index p + 1, which the indexes below rely on.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[1],
              "<tr bgcolor=#AAAAAA><th>#</th><th>%W</th><th>%L</th><th>%T</th><th>Name</th><th>Author</th>"
              "<th>Score</th><th>%</th></tr>");
    EXPECT_EQ(lines[3],
              "<tr ><td> 2</td><td> 50.00</td><td>  0.00</td><td>  0.00</td><td><a href=\"w2.red\">W2</a></td>"
              "<td>A</td><td>  2.14</td><td>  1.50</td></tr>");
    // The newcomer's row is yellow; the last slot's name is no link.
    EXPECT_EQ(lines[9],
              "<tr bgcolor=#FFFF00><td> 8</td><td>  0.00</td><td>  0.00</td><td>  0.00</td><td>W8</td>"
              "<td>A</td><td>  0.00</td><td>  0.00</td></tr>");
    // Under the rows, before the table ends, the caption that says what the columns are.
    EXPECT_EQ(lines[10],
              "<caption class=\"hill-columns\" style=\"caption-side: bottom; text-align: left; font-size: smaller\">"
              "#: hill place. %W, %L, %T: wins, losses and ties in this round robin, in percent of the rounds each "
              "warrior fought. Score: points (3 a win, 1 a tie) per 100 of those rounds against the hill, not the "
              "bench score. %: Score in percent of place 1's.</caption>");
    EXPECT_EQ(lines[11], "</tbody></table>");
}

TEST(StatusPage, ExtraColumnsFollowMutationAndBench) {
    struct Case {
        int mutation, enableBench;
        const char* heading;
        const char* tail;
    };
    // Gen depends on mutation and Bench on enableBench, while Org stays in each combination. The
    // values come from place 1, whose strategy "Paper 12" is cut to its first three letters.
    const Case cases[] = {
        {1, 1, "<th>Org</th><th>Gen</th><th>Bench</th></tr>", "<td>Pap</td><td>4</td><td>140.00</td></tr>"},
        {0, 1, "<th>Org</th><th>Bench</th></tr>", "<td>Pap</td><td>140.00</td></tr>"},
        {1, 0, "<th>Org</th><th>Gen</th></tr>", "<td>Pap</td><td>4</td></tr>"},
        {0, 0, "<th>Org</th></tr>", "<td>Pap</td></tr>"},
    };
    for (const Case& c : cases) {
        PageFixture page;
        page.settings.mutation = c.mutation;
        page.settings.enableBench = c.enableBench;
        const std::vector<std::string> lines = hillTableLines(page.input());
        EXPECT_TRUE(lines[1].ends_with(c.heading)) << lines[1];
        EXPECT_TRUE(lines[2].ends_with(c.tail)) << lines[2];
        // The caption names the extra columns shown, and only those.
        const std::string& caption = lines[lines.size() - 2];
        EXPECT_NE(caption.find(" Org: the strategy that began its line of descent."), std::string::npos) << caption;
        // Comparing the two truth values checks both directions: the text is there when the column
        // is shown and gone when it isn't.
        EXPECT_EQ(caption.find(" Gen: ") != std::string::npos, c.mutation != 0) << caption;
        EXPECT_EQ(caption.find(" Bench: its bench score.") != std::string::npos, c.enableBench != 0) << caption;
    }
}

TEST(StatusPage, LargeValuesAndDivisionsWithoutAResult) {
    // Slot numbers from 100 on and percentages of 1000 or more are written in full; a slot-1
    // score of 0 leaves the % column without a number.
    PageFixture page;
    page.settings.hillSize = 101;
    page.settings.showExtra = 0;
    for (int p = 1; p <= 101; ++p) {
        page.hill.place(p) = HillEntry{};
        page.hill.place(p).fileName = "w.red";
        page.hill.place(p).residentName = "W";
        page.hill.place(p).residentAuthor = "A";
    }
    page.hill.place(100).score = 50;
    page.hill.place(1).score = 0;
    // 100 opponents at 100 rounds make 10000 rounds, so 30000 wins print as 300.00. No real hill
    // gives such a count; it serves to test the number format.
    page.hill.place(2).wins = 30000;
    StatusPageInput input = page.input();
    // Turns the score of 50 at place 100 into 5000.00, wider than the usual six characters.
    input.scoreDivisor = 0.01f;
    const std::vector<std::string> lines = hillTableLines(input);
    EXPECT_TRUE(lines[2].starts_with("<tr ><td> 1</td>")) << lines[2];
    EXPECT_TRUE(lines[2].ends_with("<td>  0.00</td><td>     -</td></tr>")) << lines[2];
    EXPECT_TRUE(lines[3].starts_with("<tr ><td> 2</td><td>300.00</td>")) << lines[3];
    EXPECT_TRUE(lines[101].starts_with("<tr ><td>100</td>")) << lines[101];
    EXPECT_TRUE(lines[101].ends_with("<td>5000.00</td><td>     -</td></tr>")) << lines[101];
}

TEST(HtmlText, EscapingAndLinkTargets) {
    // The double quote is escaped but the single quote is left as it is, so an escaped text fits
    // an attribute only if that attribute is in double quotes.
    EXPECT_EQ(escapeHtml("<script>alert(\"x\") & 'y'</script>"),
              "&lt;script&gt;alert(&quot;x&quot;) &amp; 'y'&lt;/script&gt;");
    struct Case {
        const char* name;
        const char* target;
    };
    // Slashes between path parts stay, but the first of two leading slashes is encoded, because a
    // browser would take what follows "//" as a host name. An encoded colon likewise keeps the
    // text before it from being read as a URL scheme. Characters outside ASCII are encoded byte by
    // byte, so the two UTF-8 bytes of the accented letter become %C3%A9.
    const Case cases[] = {
        {"Evo12.red", "Evo12.red"},
        {"my warrior.red", "my%20warrior.red"},
        {"javascript:alert(1)", "javascript%3Aalert%281%29"},
        {"a\"onmouseover=x.red", "a%22onmouseover%3Dx.red"},
        {"species/Evo1.red", "species/Evo1.red"},
        {"//evil.example/x", "%2F/evil.example/x"},
        {"caf\xc3\xa9.red", "caf%C3%A9.red"},
    };
    for (const Case& c : cases) EXPECT_EQ(percentEncodePath(c.name), c.target);
}

}  // namespace
}  // namespace tessaro
