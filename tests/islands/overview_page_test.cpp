// The overview of the islands: a row per island with links only where it runs on island 1's
// machine, the best benchmarked warrior of the run, and a picture with a line per island.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "islands/overview_page.h"
#include "report/progress_chart.h"
#include "support/temp_dir.h"

namespace tessaro {
namespace {

// Island 1 on machine alpha, running; island 2 on beta, stopped, with a name that needs escaping.
std::map<int, OverviewIsland> twoIslands() {
    std::map<int, OverviewIsland> islands;
    // Indexing the map creates an empty entry which mergeReport then fills, so the key has to
    // match the island number in the report.
    mergeReport(islands[1], {.island = 1, .machine = "alpha", .hillAge = 12, .cycles = 3400, .admissions = 11,
                             .threads = 4, .topScore = 80.5f, .bestName = "Evo 9", .bestFile = "Evo9.red",
                             .topWarrior = std::string(";name Evo 7\r\n"), .progress = {{1000, 60.0f}, {1100, 80.5f}}});
    // The best name, "Evo <28>", and the name in the warrior text, "Evo 25", differ on purpose, so
    // a test can tell which of the two a page or file was made from.
    mergeReport(islands[2], {.island = 2, .machine = "beta", .hillAge = 30, .cycles = 6000, .admissions = 29,
                             .migrantsFought = 3, .migrantsAdmitted = 1, .topScore = 90.25f, .bestName = "Evo <28>",
                             .bestFile = "Evo28.red", .stopped = true, .topWarrior = std::string(";name Evo 25\r\n"),
                             .progress = {{1050, 90.25f}}});
    return islands;
}

// Expects the page to hold the text.
void expectHolds(const std::string& page, const std::string& text) {
    EXPECT_NE(page.find(text), std::string::npos) << "missing: " << text << "\nin:\n" << page;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

TEST(OverviewPage, RowPerIslandWithLinksOnlyOnIslandOnesMachine) {
    const std::string page = joined(overviewPageLines(twoIslands(), "alpha", 3));
    expectHolds(page, "<title>Tessaro: 3 islands</title>");
    expectHolds(page, "<th>Migrants admitted</th><th>Hill place 1</th><th>Top score</th>"
                      "<th>Warrior with the top score</th><th>State</th></tr>");
    // Hill place 1 (Evo 9) and the warrior whose topscore.red holds the top score (Evo 7), each
    // named and linked in the island's directory.
    expectHolds(page, "<tr><td><a href=\"island-1/index.htm\">1</a></td><td>alpha</td><td> 12</td><td> 3400</td>"
                      "<td> 11</td><td> 4</td><td> 0</td><td> 0</td><td><a href=\"island-1/Evo9.red\">Evo 9</a></td>"
                      "<td>80.50</td><td><a href=\"island-1/topscore.red\">Evo 7</a></td><td>running</td></tr>");
    // Island 2 runs on another machine: no links; its texts are escaped.
    expectHolds(page, "<tr><td>2</td><td>beta</td><td> 30</td><td> 6000</td><td> 29</td><td> 0</td><td> 3</td>"
                      "<td> 1</td><td>Evo &lt;28&gt;</td><td>90.25</td><td>Evo 25</td><td>stopped</td></tr>");
    expectHolds(page, "<tr><td>3</td><td colspan=11 align=left>no report yet</td></tr>");
    expectHolds(page, "<td>all</td><td></td><td></td><td> 9400</td><td> 40</td><td></td><td> 3</td><td> 1</td>"
                      "<td></td><td></td><td></td><td></td></tr>");
    expectHolds(page, "from island 2, bench score 90.25.");
}

TEST(OverviewPage, TheTopScoresWarriorBeforeABenchmarkAndWithoutAName) {
    std::map<int, OverviewIsland> islands;
    mergeReport(islands[1], {.island = 1, .machine = "alpha", .bestName = "Evo 3", .bestFile = "Evo3.red",
                             .topWarrior = std::nullopt, .progress = {}});
    mergeReport(islands[2], {.island = 2, .machine = "alpha", .topScore = 70.0f, .bestName = "Evo 4",
                             .bestFile = "Evo4.red", .topWarrior = std::string(";redcode\r\nmov.i $0, $1\r\n"), .progress = {}});
    const std::string page = joined(overviewPageLines(islands, "alpha", 2));
    expectHolds(page, "<a href=\"island-1/Evo3.red\">Evo 3</a></td><td>-</td><td>-</td><td>running</td>");
    expectHolds(page, "<a href=\"island-2/Evo4.red\">Evo 4</a></td><td>70.00</td>"
                      "<td><a href=\"island-2/topscore.red\">topscore.red</a></td>");
}

// The status page's header template as the examples ship it, cut short: its style and its own
// title, heading and text, of which the overview takes the style alone.
const char* const headerTemplate =
    "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>Tessaro - nano hill</title>\r\n"
    "<link rel=\"icon\" href=\"icon.png\">\r\n<STYLE>\r\nbody { font-family: sans-serif; }\r\n"
    "td { border: 1px solid #ccc; }\r\n</STYLE>\r\n</head>\r\n<body>\r\n<h1>Tessaro: nano hill</h1>\r\n";

TEST(OverviewPage, TakesTheStyleOfTheStatusPagesHeaderTemplate) {
    struct Case {
        std::string what;
        std::string templateDir;  // as writeOverview is given it; the template lies in "settings"
        bool styled;
    };
    const Case cases[] = {
        {"files/ in the directory given", "settings", true},
        {"files/ in the page's own directory", "", true},
        {"no template there", "elsewhere", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir("tessaro-overview");
        const std::string templates = c.templateDir.empty() ? "" : c.templateDir + "/";
        if (c.styled) dir.write(templates + "files/header.ini", headerTemplate);
        std::filesystem::create_directories(dir.path("page"));
        writeOverview(dir.file(c.templateDir.empty() ? "" : "page"), twoIslands(), "alpha", 2,
                      c.templateDir.empty() ? "" : dir.file(c.templateDir));
        const std::string page = dir.read(c.templateDir.empty() ? "index.htm" : "page/index.htm");
        const std::string head = page.substr(0, page.find("</head>"));
        ASSERT_NE(page.find("<h1>Tessaro: 2 islands</h1>"), std::string::npos) << page;
        EXPECT_NE(head.find("<title>Tessaro: 2 islands</title>"), std::string::npos) << page;
        EXPECT_EQ(head.find("nano hill"), std::string::npos) << page;
        if (c.styled) {
            EXPECT_NE(head.find("<link rel=\"icon\" href=\"icon.png\">\r\n<STYLE>\r\nbody { font-family: sans-serif; }\r\n"
                                "td { border: 1px solid #ccc; }\r\n</STYLE>\r\n"),
                      std::string::npos)
                << page;
        } else {
            EXPECT_EQ(head.find("<STYLE>"), std::string::npos) << page;
            EXPECT_EQ(head.find("<link"), std::string::npos) << page;
        }
    }
}

TEST(OverviewPage, ReportsAddPointsAndKeepTheLastWarrior) {
    std::map<int, OverviewIsland> islands = twoIslands();
    // This report raises the score to 95 but brings no warrior text, so the latest score and the
    // score of the kept warrior part ways.
    IslandReport later;
    later.island = 1;
    later.hillAge = 13;
    later.topScore = 95.0f;
    later.progress = {{1200, 95.0f}};
    mergeReport(islands[1], later);
    EXPECT_EQ(islands[1].last.hillAge, 13);
    // Points are appended, not replaced: two from the first report and one from this one.
    EXPECT_EQ(islands[1].progress.size(), 3u);
    // No warrior came along: the one kept stays, with the score it was sent with.
    ASSERT_TRUE(islands[1].topWarrior);
    EXPECT_EQ(*islands[1].topWarrior, ";name Evo 7\r\n");
    // Island 1 now reports 95, but its kept warrior was sent with 80.5, which is below the 90.25
    // of island 2. Comparing the latest scores would name an island whose stored text did not earn
    // the score.
    EXPECT_EQ(bestBenchedIsland(islands), 2);
    later.topWarrior = std::string(";name Evo 13\r\n");
    // The same report with a text attached moves the kept warrior's score to 95, so island 1 takes
    // the lead.
    mergeReport(islands[1], later);
    EXPECT_EQ(bestBenchedIsland(islands), 1);
    EXPECT_FALSE(bestBenchedIsland({}));
}

TEST(OverviewPage, WritesThePageTheBestWarriorAndAPictureWithALinePerIsland) {
    testsupport::TempDir dir("tessaro-overview");
    writeOverview(dir.str(), twoIslands(), "alpha", 2);
    // Island 2 leads with 90.25 against 80.5, and its text is written byte for byte, CR LF
    // included.
    EXPECT_EQ(dir.read("topscore.red"), ";name Evo 25\r\n");
    EXPECT_NE(dir.read("index.htm").find("Tessaro: 2 islands"), std::string::npos);
    const std::string svg = dir.read("progress.svg");
    std::size_t lines = 0;
    // The search resumes one character after each match, so no polyline is counted twice.
    for (std::size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1)) ++lines;
    // Island 2 has a single point and still gets its own line.
    EXPECT_EQ(lines, 2u);
    EXPECT_NE(svg.find(">island 1</text>"), std::string::npos);
    EXPECT_NE(svg.find(">island 2</text>"), std::string::npos);
}

TEST(ScoreLines, WithoutPointsTheAxesAndANote) {
    // A named line without points is a different input from no lines at all; it must produce the
    // note and no empty polyline.
    const std::string svg = scoreLinesSvg("Top score", {ScoreLine{"island 1", {}}});
    EXPECT_NE(svg.find("no benchmark yet"), std::string::npos);
    EXPECT_EQ(svg.find("<polyline"), std::string::npos);
}

}  // namespace
}  // namespace tessaro
