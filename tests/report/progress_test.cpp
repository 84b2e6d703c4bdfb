// Tests of progress.csv and progress.svg: the line format, one line per minute and one per top
// score, the torn last line, the carried-on counts and the picture's fitted axes, its marks of new
// top scores, its line naming the top warrior and its bounded size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <sstream>

#include "report/progress_chart.h"
#include "report/progress_log.h"
#include "report_test_support.h"
#include "warrior/warrior_header.h"

namespace tessaro {
namespace {

using testing::TempWorkDir;

// Times are shown in UTC in these tests.
class Progress : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

// 2026-12-22T10:00:00Z
constexpr std::int64_t t0 = 1797933600;

const char* header = "time,evolution cycles,admissions,best bench score,mean bench score,top score,top origin\r\n";

TEST_F(Progress, LineFormatAndRoundTrip) {
    ProgressRow row{t0 + 65, 1234, 17, 140.5f, 87.33333f, 150.0f, "Paper \"12\""};
    const std::string line = progressCsvLine(row);
    EXPECT_EQ(line, "2026-12-22T10:01:05+00:00,1234,17,140.5,87.33333,150,\"Paper \"\"12\"\"\"");
    const std::vector<ProgressRow> back = parseProgressCsv(std::string(header) + line + "\r\n");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].time, row.time);
    EXPECT_EQ(back[0].cycles, 1234);
    EXPECT_EQ(back[0].admissions, 17);
    EXPECT_EQ(back[0].mean, 87.33333f);
    EXPECT_EQ(back[0].topScore, 150.0f);
    EXPECT_EQ(back[0].topOrigin, "Paper \"12\"");
    ProgressRow noTop{t0, 5, 1, 0.0f, 0.0f, std::nullopt, ""};
    EXPECT_EQ(progressCsvLine(noTop), "2026-12-22T10:00:00+00:00,5,1,0,0,,\"\"");
    EXPECT_EQ(parseProgressCsv(progressCsvLine(noTop) + "\n").at(0).topScore, std::nullopt);
}

TEST_F(Progress, OffsetOfLocalTimeIsWritten) {
    setenv("TZ", "EST5", 1);
    tzset();
    EXPECT_EQ(isoLocalTime(t0), "2026-12-22T05:00:00-05:00");
    const ProgressRow row{t0, 1, 1, 1.0f, 1.0f, 1.0f, "x"};
    EXPECT_EQ(parseProgressCsv(progressCsvLine(row) + "\n").at(0).time, t0);
}

TEST_F(Progress, OneLinePerMinuteAndOneAtEveryTopScore) {
    TempWorkDir work;
    ProgressLog log = openProgressLog(work.file("progress.csv"), std::nullopt);
    noteAdmission(log);
    noteBenchmark(log, t0 + 5, 100.0f, 50, std::optional<float>(100.0f), "Paper 1");
    noteAdmission(log);
    noteBenchmark(log, t0 + 30, 80.0f, 70, std::nullopt, "Stone 2");
    EXPECT_EQ(work.read("progress.csv"),
              std::string(header) + "2026-12-22T10:00:05+00:00,50,1,100,100,100,\"Paper 1\"\r\n");
    noteAdmission(log);  // admitted but not benchmarked
    noteAdmission(log);
    noteBenchmark(log, t0 + 130, 90.0f, 200, std::nullopt, "Scanner 3");
    noteAdmission(log);
    // A confirmed top score is what the top score column shows, not the bench score of the line.
    noteBenchmark(log, t0 + 150, 120.0f, 260, std::optional<float>(110.5f), "Soup 4");
    flushProgressLog(log);
    flushProgressLog(log);  // nothing left to write
    EXPECT_EQ(work.read("progress.csv"), std::string(header) +
                                             "2026-12-22T10:00:05+00:00,50,1,100,100,100,\"Paper 1\"\r\n"
                                             "2026-12-22T10:00:30+00:00,70,2,100,90,100,\"Paper 1\"\r\n"
                                             "2026-12-22T10:02:30+00:00,260,5,120,105,110.5,\"Soup 4\"\r\n"
                                             "2026-12-22T10:02:30+00:00,260,5,120,105,110.5,\"Soup 4\"\r\n");
    EXPECT_EQ(log.rows.size(), 4u);
}

TEST_F(Progress, TornLastLineIsIgnoredAndReplaced) {
    TempWorkDir work;
    const std::string good = "2026-12-22T10:00:00+00:00,70,2,100,90,100,\"Paper 1\"\r\n";
    work.write("progress.csv", std::string(header) + good + "2026-12-22T10:01:00+00:00,8");
    ProgressLog log = openProgressLog(work.file("progress.csv"), 100.0f);
    ASSERT_EQ(log.rows.size(), 1u);
    EXPECT_EQ(log.admissions, 2);
    EXPECT_EQ(log.topOrigin, "Paper 1");
    noteAdmission(log);
    noteBenchmark(log, t0 + 600, 60.0f, 90, std::nullopt, "Stone 9");
    flushProgressLog(log);
    EXPECT_EQ(work.read("progress.csv"),
              std::string(header) + good + "2026-12-22T10:10:00+00:00,90,3,60,60,100,\"Paper 1\"\r\n");
    // Malformed and torn lines alone: nothing is read, the header comes back with the first line.
    work.write("other.csv", "garbage\nmore,garbage,x,y,z,w,v\nhalf");
    EXPECT_TRUE(parseProgressCsv(work.read("other.csv")).empty());
    EXPECT_TRUE(appendProgressLine(work.file("torn.csv"), "a"));
    work.write("torn.csv", "no line end at all");
    EXPECT_TRUE(appendProgressLine(work.file("torn.csv"), "b"));
    EXPECT_EQ(work.read("torn.csv"), std::string(header) + "b\r\n");
}

TEST_F(Progress, PictureHasLabelledAxesAndBothLines) {
    std::vector<ProgressRow> rows;
    for (int i = 0; i < 10; ++i) {
        rows.push_back({t0 + 60 * i, 100 * i, i, 50.0f + i, 40.0f, 55.0f + i / 3, "x"});
    }
    const std::string svg = progressSvg(rows);
    EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\""));
    EXPECT_TRUE(svg.ends_with("</svg>\r\n"));
    EXPECT_NE(svg.find(">time (local)</text>"), std::string::npos);
    EXPECT_NE(svg.find(">bench score (points per 100 rounds)</text>"), std::string::npos);
    EXPECT_NE(svg.find(">10:00</text>"), std::string::npos);
    EXPECT_NE(svg.find("class=\"best\""), std::string::npos);
    EXPECT_NE(svg.find("class=\"top\""), std::string::npos);
    // The score axis ends on a round value above the highest score (59).
    EXPECT_NE(svg.find(">60</text>"), std::string::npos);
    EXPECT_EQ(svg.find(">80</text>"), std::string::npos);
    EXPECT_EQ(svg.find("no benchmark yet"), std::string::npos);
    EXPECT_NE(progressSvg({}).find("no benchmark yet"), std::string::npos);
}

TEST_F(Progress, PictureStaysInsideItsPlotWhenLinesAreOutOfTimeOrder) {
    // Lines of a file that another program has appended to out of order.
    const std::vector<ProgressRow> rows = {{t0 + 30, 1, 1, 90.0f, 90.0f, 90.0f, "a"},
                                           {t0, 2, 2, 90.0f, 80.0f, 90.0f, "a"},
                                           {t0 + 70, 3, 3, 50.0f, 50.0f, 90.0f, "a"}};
    const std::string svg = progressSvg(rows);
    // The whole minute's two lines, the last minute's dashed step from the last of them, the top line.
    for (const auto& [line, least] : {std::pair{"class=\"best\"", 2}, std::pair{"class=\"best-partial\"", 2},
                                      std::pair{"class=\"top\"", 3}}) {
        const std::size_t start = svg.find("points=\"", svg.find(line)) + 8;
        std::istringstream points(svg.substr(start, svg.find('"', start) - start));
        double x = 0, y = 0;
        char comma = 0;
        int count = 0;
        while (points >> x >> comma >> y) {
            EXPECT_GE(x, 64.0) << line;
            EXPECT_LE(x, 720.0 - 24.0) << line;
            ++count;
        }
        EXPECT_GE(count, least) << line;
    }
}

TEST_F(Progress, PictureSizeIsBoundedForALongRun) {
    std::vector<ProgressRow> rows;
    for (int i = 0; i < 200000; ++i) rows.push_back({t0 + 60 * i, i, i, static_cast<float>(i % 300), 1.0f, 299.0f, ""});
    const std::string svg = progressSvg(rows);
    EXPECT_LT(svg.size(), 120000u);
    const std::size_t start = svg.find("class=\"best\"");
    const std::string best = svg.substr(start, svg.find("/>", start) - start);
    const auto points = std::count(best.begin(), best.end(), ',');
    EXPECT_LE(points, static_cast<long>(maxChartPoints) + 1);
    EXPECT_GE(points, static_cast<long>(maxChartPoints) / 2);
    // A run of more than a day labels its time axis with dates.
    EXPECT_NE(svg.find(">12-22 10:00</text>"), std::string::npos);
}

// The values of the score axis' labels, lowest first.
std::vector<double> scoreLabels(const std::string& svg) {
    std::vector<double> labels;
    const std::string key = "class=\"score-label\">";
    for (std::size_t at = svg.find(key); at != std::string::npos; at = svg.find(key, at + 1)) {
        labels.push_back(std::stod(svg.substr(at + key.size())));
    }
    return labels;
}

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The y coordinates of a polyline's points.
std::vector<double> pointHeights(const std::string& svg, const std::string& polylineClass) {
    const std::size_t start = svg.find("points=\"", svg.find("class=\"" + polylineClass + "\"")) + 8;
    std::istringstream points(svg.substr(start, svg.find('"', start) - start));
    std::vector<double> heights;
    double x = 0, y = 0;
    char comma = 0;
    while (points >> x >> comma >> y) heights.push_back(y);
    return heights;
}

TEST_F(Progress, ScoreAxisIsFittedToTheScoresTaken) {
    // Scores between 152 and 187: the axis runs from 150 to 190, not from 0 to 300.
    std::vector<ProgressRow> rows;
    for (int i = 0; i < 8; ++i) rows.push_back({t0 + 60 * i, i, i, 152.0f + 5 * i, 100.0f, 160.0f + 3 * i, "x"});
    const std::string svg = progressSvg(rows);
    const std::vector<double> labels = scoreLabels(svg);
    ASSERT_GE(labels.size(), 3u);
    EXPECT_EQ(labels.front(), 150.0);
    EXPECT_EQ(labels.back(), 190.0);
    // The lowest score lies near the bottom of the plot (y 72 to 308), the highest near its top.
    const std::vector<double> best = pointHeights(svg, "best");
    ASSERT_EQ(best.size(), 7u);  // the eighth minute is the last, drawn dashed
    EXPECT_NEAR(best.front(), 308.0 - 236.0 * 2 / 40, 0.1);
    const std::vector<double> partial = pointHeights(svg, "best-partial");
    ASSERT_EQ(partial.size(), 2u);
    EXPECT_NEAR(partial.back(), 308.0 - 236.0 * 37 / 40, 0.1);
    // One score alone still spans an axis around it.
    const std::vector<double> single = scoreLabels(progressSvg({{t0, 1, 1, 294.0f, 294.0f, 294.0f, "x"}}));
    ASSERT_GE(single.size(), 2u);
    EXPECT_LE(single.front(), 294.0);
    EXPECT_GT(single.back(), 294.0);
    EXPECT_GT(single.front(), 250.0);
}

// The last minute (still gathering, or cut short by a stop) is no whole minute: the solid line of
// the minutes' best scores ends at the minute before it, and a dashed step with an open dot, named
// in the legend, leads from there to the last minute's best so far. All its lines count as one
// minute; without a whole minute there is only the dashed part.
TEST_F(Progress, TheLastMinuteIsDrawnDashedApartFromTheWholeMinutes) {
    const std::vector<ProgressRow> rows = {{t0 + 50, 1, 1, 170.0f, 150.0f, 170.0f, "a"},
                                           {t0 + 110, 2, 2, 168.0f, 150.0f, 170.0f, "a"},
                                           {t0 + 125, 3, 3, 130.0f, 120.0f, 170.0f, "a"},
                                           {t0 + 150, 4, 4, 137.7f, 120.0f, 170.0f, "a"}};
    const std::string svg = progressSvg(rows);
    const std::vector<double> labels = scoreLabels(svg);
    ASSERT_GE(labels.size(), 2u);
    const double low = labels.front(), high = labels.back();
    auto yOf = [&](double score) { return 308.0 - 236.0 * (score - low) / (high - low); };  // plot y 72 to 308
    const std::vector<double> best = pointHeights(svg, "best");
    ASSERT_EQ(best.size(), 2u);
    EXPECT_NEAR(best.back(), yOf(168.0), 0.1);
    const std::vector<double> partial = pointHeights(svg, "best-partial");
    ASSERT_EQ(partial.size(), 3u);
    EXPECT_NEAR(partial[0], yOf(168.0), 0.1);
    EXPECT_NEAR(partial[1], yOf(130.0), 0.1);
    EXPECT_NEAR(partial[2], yOf(137.7), 0.1);
    EXPECT_NE(svg.find("stroke-dasharray=\"4 3\" points="), std::string::npos);
    EXPECT_EQ(countOf(svg, "class=\"best-partial-mark\""), 1u);
    EXPECT_NE(svg.find(">last minute so far</text>"), std::string::npos);
    // All in one minute: no solid line, the dashed part alone.
    const std::string first = progressSvg({rows[2], rows[3]});
    EXPECT_EQ(first.find("class=\"best\""), std::string::npos);
    EXPECT_EQ(pointHeights(first, "best-partial").size(), 2u);
}

TEST_F(Progress, EveryNewTopScoreIsMarkedAndTheTopWarriorNamed) {
    const std::vector<ProgressRow> rows = {{t0, 1, 1, 100.0f, 90.0f, 100.0f, "a"},
                                           {t0 + 60, 2, 2, 90.0f, 80.0f, 100.0f, "a"},
                                           {t0 + 120, 3, 3, 120.0f, 80.0f, 120.0f, "b"},
                                           {t0 + 180, 4, 4, 110.0f, 80.0f, 120.0f, "b"},
                                           {t0 + 245, 5, 5, 150.0f, 80.0f, 150.0f, "c"},
                                           {t0 + 300, 6, 6, 140.0f, 80.0f, 150.0f, "c"}};
    TopWarriorFile top;
    top.fileName = "topscore.red";
    top.name = "Evo12 <&>";
    top.benchScore = 150.0f;
    top.writtenAt = t0 + 9999;  // the line of the new top score tells when it was found
    const std::string svg = progressSvg(rows, top);
    EXPECT_EQ(countOf(svg, "class=\"top-mark\""), 3u);
    EXPECT_NE(svg.find(">Top score 150.00: Evo12 &lt;&amp;&gt; (topscore.red), found 2026-12-22 10:04</text>"),
              std::string::npos)
        << svg;
    // The marks sit on the top score line's steps: at 100, 120 and 150 of an axis from 80 to 160.
    const std::vector<double> heights = pointHeights(svg, "top");
    for (const double score : {100.0, 120.0, 150.0}) {
        const std::string cy = "cy=\"" + std::to_string(308.0 - 236.0 * (score - 80.0) / 80.0).substr(0, 5);
        EXPECT_NE(svg.find(cy), std::string::npos) << cy;
    }
    EXPECT_FALSE(heights.empty());
}

TEST_F(Progress, TopWarriorIsReadFromItsFile) {
    TempWorkDir work;
    work.write("topscore.red", ";redcode-nano\r\n;name Evo77\r\n;author Tessaro\r\n"
                               ";benchscore 187.33 (bench 100 rounds)\r\nmov.i $0, $1\r\n");
    const TopWarriorFile file = readTopWarriorFile(work.file("topscore.red"));
    EXPECT_EQ(file.fileName, "topscore.red");
    EXPECT_EQ(file.name, "Evo77");
    EXPECT_EQ(file.benchScore, 187.33f);
    ASSERT_TRUE(file.writtenAt.has_value());
    EXPECT_LE(std::abs(*file.writtenAt - static_cast<std::int64_t>(std::time(nullptr))), 5);
    const TopWarriorFile missing = readTopWarriorFile(work.file("nothing.red"));
    EXPECT_EQ(missing.name, "");
    EXPECT_FALSE(missing.benchScore.has_value());
    EXPECT_FALSE(missing.writtenAt.has_value());
    work.write("none.red", ";name X\r\n;benchscore (none)\r\n");
    EXPECT_FALSE(readTopWarriorFile(work.file("none.red")).benchScore.has_value());
}

TEST(WarriorName, TheRestOfTheFirstNameLineTrimmed) {
    struct Case {
        std::string text, name;
    };
    const Case cases[] = {
        {";redcode-nano\r\n;name Evo 77 \r\n;name later\r\nmov.i $0, $1\r\n", "Evo 77"},
        {";name\tImp, the first\n", "Imp, the first"},
        {";redcode\nmov.i $0, $1\n", ""},
        {"", ""},
        {";name Last line without an end", "Last line without an end"},
    };
    for (const Case& c : cases) EXPECT_EQ(warriorNameIn(c.text), c.name) << c.text;
}

// A progress.csv from before the top score was drawn by name reads as it did; a log without a top
// score line takes the score and the time from topscore.red itself.
TEST_F(Progress, OldLogIsDrawnWithTheTopWarriorFromItsFile) {
    const std::string old = std::string(header) +
                            "2026-12-22T10:00:05+00:00,50,1,100,100,,\"\"\r\n"
                            "2026-12-22T10:01:30+00:00,70,2,120,90,,\"\"\r\n";
    const std::vector<ProgressRow> rows = parseProgressCsv(old);
    ASSERT_EQ(rows.size(), 2u);
    TopWarriorFile top{"topscore.red", "Evo3", 130.0f, t0 + 3600, std::nullopt};
    const std::string svg = progressSvg(rows, top);
    EXPECT_NE(svg.find(">Top score 130.00: Evo3 (topscore.red), found 2026-12-22 11:00</text>"), std::string::npos)
        << svg;
    EXPECT_EQ(countOf(svg, "class=\"top-mark\""), 0u);
    // A run that confirms its top score names the confirmed score, not the file's bench score.
    top.confirmedScore = 121.25f;
    EXPECT_NE(progressSvg(rows, top).find(">Top score 121.25: Evo3 (topscore.red), found"), std::string::npos);
    // Without any top score there is no such line.
    EXPECT_EQ(progressSvg(rows).find("Top score"), std::string::npos);
}

}  // namespace
}  // namespace tessaro
