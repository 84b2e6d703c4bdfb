// Tests of progress.csv and progress.svg: the line format, one line per minute and one per top
// score, the torn last line, the carried-on counts and the picture's axes and bounded size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <sstream>

#include "report/progress_chart.h"
#include "report/progress_log.h"
#include "report_test_support.h"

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
    noteBenchmark(log, t0 + 5, 100.0f, 50, true, "Paper 1");
    noteAdmission(log);
    noteBenchmark(log, t0 + 30, 80.0f, 70, false, "Stone 2");
    EXPECT_EQ(work.read("progress.csv"),
              std::string(header) + "2026-12-22T10:00:05+00:00,50,1,100,100,100,\"Paper 1\"\r\n");
    noteAdmission(log);  // admitted but not benchmarked
    noteAdmission(log);
    noteBenchmark(log, t0 + 130, 90.0f, 200, false, "Scanner 3");
    noteAdmission(log);
    noteBenchmark(log, t0 + 150, 120.0f, 260, true, "Soup 4");
    flushProgressLog(log);
    flushProgressLog(log);  // nothing left to write
    EXPECT_EQ(work.read("progress.csv"), std::string(header) +
                                             "2026-12-22T10:00:05+00:00,50,1,100,100,100,\"Paper 1\"\r\n"
                                             "2026-12-22T10:00:30+00:00,70,2,100,90,100,\"Paper 1\"\r\n"
                                             "2026-12-22T10:02:30+00:00,260,5,120,105,120,\"Soup 4\"\r\n"
                                             "2026-12-22T10:02:30+00:00,260,5,120,105,120,\"Soup 4\"\r\n");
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
    noteBenchmark(log, t0 + 600, 60.0f, 90, false, "Stone 9");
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
    for (const char* line : {"class=\"best\"", "class=\"top\""}) {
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
        EXPECT_GE(count, 3) << line;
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

}  // namespace
}  // namespace tessaro
