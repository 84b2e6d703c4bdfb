// End-to-end: the overview of a run of three islands in one process, opened in headless Chromium
// and looked at as a person would: styled as the islands' status pages are, a row per island
// whose figures are the island's own, its links opening that island's page, its hill place 1
// and the warrior with its top score, the link to the run's best warrior, and the progress
// picture drawn with one line per island, each in the colour of its legend entry.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_directory.h"
#include "islands_run.h"
#include "support/headless_chromium.h"

namespace tessaro::e2e {
namespace {


// The checking page: the overview, its picture and island 1's status page in frames; then every
// link of the overview opened in turn in a fourth frame, as a click would open it. Writes
// "key=value" lines.
const char* const checkPage = R"page(<!DOCTYPE html><html><body>
<iframe id="page" src="index.htm" width="1400" height="1200"></iframe>
<iframe id="svg" src="progress.svg" width="720" height="360"></iframe>
<iframe id="island" src="island-1/index.htm" width="1400" height="1200"></iframe>
<iframe id="target" width="800" height="600"></iframe>
<pre id="out"></pre>
<script>
const frame = document.getElementById('page');
const svgFrame = document.getElementById('svg');
const islandFrame = document.getElementById('island');
const target = document.getElementById('target');
const lines = [];
let loaded = 0;
frame.onload = svgFrame.onload = islandFrame.onload = () => { if (++loaded === 3) inspect(); };
const text = s => s.replace(/\s+/g, ' ').trim();
// How a page draws its text, its tables and their cells, as the browser computed it.
function looks(f) {
  const d = f.contentDocument;
  const style = (selector, properties) => {
    const e = d.querySelector(selector);
    if (!e) return selector + ':(none)';
    const computed = f.contentWindow.getComputedStyle(e);
    return selector + ':' + properties.map(p => computed.getPropertyValue(p)).join(',');
  };
  return [style('body', ['font-family', 'margin-left']), style('table', ['border-collapse']),
          style('th', ['padding-left', 'border-top-style', 'border-top-color']),
          style('td', ['padding-left', 'border-top-style', 'border-top-width', 'border-top-color'])].join(' ');
}
function inspect() {
  const doc = frame.contentDocument;
  lines.push('styleSheets=' + doc.styleSheets.length);
  lines.push('looks=' + looks(frame));
  lines.push('islandLooks=' + looks(islandFrame));
  lines.push('title=' + doc.title);
  lines.push('heading=' + text(doc.querySelector('h1') ? doc.querySelector('h1').innerText : ''));
  const table = doc.querySelector('table');
  const rows = table ? Array.from(table.querySelectorAll('tr')) : [];
  if (rows.length > 0) lines.push('header=' + Array.from(rows[0].cells).map(c => text(c.innerText)).join('|'));
  for (const row of rows.slice(1)) lines.push('row=' + Array.from(row.cells).map(c => text(c.innerText)).join('|'));
  const best = Array.from(doc.querySelectorAll('p')).find(p => p.querySelector('a[href="topscore.red"]'));
  lines.push('bestLine=' + (best ? text(best.innerText) : ''));
  const picture = doc.querySelector('img[src="progress.svg"]');
  lines.push('picture=' + (picture !== null && picture.complete && picture.naturalWidth > 0));
  lines.push('pictureSize=' + (picture ? picture.getBoundingClientRect().width + 'x' + picture.getBoundingClientRect().height : ''));

  const svg = svgFrame.contentDocument.documentElement;
  const plot = Array.from(svg.querySelectorAll('rect')).find(r => r.getAttribute('fill') === 'none');
  const p = plot ? plot.getBBox() : {x: 0, y: 0, width: 0, height: 0};
  const inside = b => b.x >= p.x - 0.5 && b.y >= p.y - 0.5 && b.x + b.width <= p.x + p.width + 0.5 &&
                      b.y + b.height <= p.y + p.height + 0.5;
  // A line drawn: its colour, how many corners it has, its length on screen and whether it stays in the plot.
  for (const line of svg.querySelectorAll('polyline')) {
    lines.push('line=' + line.getAttribute('stroke') + '|' + line.points.numberOfItems + '|' +
               (line.getTotalLength() > 0) + '|' + inside(line.getBBox()));
  }
  // A legend entry: its name and the colour of the stroke beside it.
  for (const label of svg.querySelectorAll('text')) {
    const mark = label.previousElementSibling;
    if (/^island \d+$/.test(label.textContent) && mark && mark.tagName === 'line')
      lines.push('legend=' + label.textContent + '|' + mark.getAttribute('stroke'));
  }
  openLinks(Array.from(doc.querySelectorAll('a')), 0);
}
// Opens each link in the target frame and notes its address, its text and what the frame then
// shows; "(nothing)" when the frame holds no readable document (the file is not there).
function openLinks(links, i) {
  if (i === links.length) {
    document.getElementById('out').textContent = lines.join('\n');
    return;
  }
  target.onload = () => {
    let shown = '(nothing)';
    try {
      const d = target.contentDocument;
      if (d && d.body && d.location.href === links[i].href) shown = text(d.body.innerText);
    } catch (e) {}
    lines.push('link=' + links[i].getAttribute('href') + '|' + text(links[i].innerText) + '|' + shown);
    openLinks(links, i + 1);
  };
  target.src = links[i].href;
}
</script></body></html>)page";

using testsupport::reportValue;
using testsupport::reportValues;

// The browser test needs both the launcher and Chromium.
class IslandsOverviewInBrowser : public testsupport::ChromiumTest {
protected:
    const Deadline deadline;
};

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> fields;
    std::stringstream in(text);
    for (std::string field; std::getline(in, field, separator);) fields.push_back(field);
    if (!text.empty() && text.back() == separator) fields.emplace_back();
    return fields;
}

// The top scores of an island's progress.csv, in order.
std::vector<double> topScoresOf(const IslandsDirectory& dir, int k) {
    std::vector<double> scores;
    for (const std::string& line : splitLines(dir.read(dir.island(k, "progress.csv")))) {
        const std::vector<std::string> fields = split(line, ',');
        if (fields.size() >= 7 && fields[0] != "time" && !fields[5].empty()) scores.push_back(std::stod(fields[5]));
    }
    return scores;
}

// The first line of a file without its line end.
std::string firstLine(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// The ";name" of a warrior file.
std::string nameOf(const std::string& warrior) {
    const std::size_t at = warrior.find(";name ");
    if (at == std::string::npos) return {};
    std::string name = warrior.substr(at + 6, warrior.find('\n', at) - at - 6);
    if (!name.empty() && name.back() == '\r') name.pop_back();
    return name;
}

TEST_F(IslandsOverviewInBrowser, ARowPerIslandWithItsFiguresLinksThatOpenAndAPictureWithALinePerIsland) {
    // The overview is the same from islands in one process and from islands under mpirun; the
    // first is what the examples start.
    IslandsDirectory dir("islands    :3\r\nmigrate    :1\r\n");
    {
        // Until every island has a top score, so that every island has a line in the picture.
        IslandsRun run(dir, inProcessCommand());
        const bool scored = waitFor(deadline, [&] {
            for (int k = 1; k <= islandCount; ++k) {
                if (topScoresOf(dir, k).empty()) return false;
            }
            return true;
        });
        run.type("q\n");
        const int status = run.wait(deadline);
        ASSERT_TRUE(scored) << dir.read("out.txt").substr(0, 2000) << dir.read("err.txt");
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << dir.read("err.txt");
    }
    const std::string report = inspect(dir, "check.html", checkPage);

    EXPECT_EQ(reportValue(report, "title"), "Tessaro: 3 islands") << report;
    EXPECT_EQ(reportValue(report, "heading"), "Tessaro: 3 islands") << report;
    // Styled as the islands' status pages are, from the same header template: its text, tables
    // and cells drawn alike (the template's collapsed tables with light cell borders, not the
    // browser's own).
    EXPECT_EQ(reportValue(report, "styleSheets"), "1") << report;
    const std::string looks = reportValue(report, "looks");
    EXPECT_EQ(looks, reportValue(report, "islandLooks")) << report;
    EXPECT_NE(looks.find("table:collapse"), std::string::npos) << report;
    EXPECT_NE(looks.find("sans-serif"), std::string::npos) << report;
    EXPECT_EQ(reportValue(report, "header"),
              "Island|Machine|Hill age|Evolution cycles|Admissions|Threads|Migrants fought|Migrants admitted|"
              "Hill place 1|Top score|Warrior with the top score|State")
        << report;

    // A row per island, then the sums.
    const std::vector<std::string> rows = reportValues(report, "row");
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(islandCount + 1)) << report;
    char host[HOST_NAME_MAX + 1] = {};
    ASSERT_EQ(gethostname(host, sizeof host), 0);
    long sums[12] = {};
    double bestTop = -1.0;
    std::vector<std::string> bestNames(islandCount + 1);
    std::vector<std::string> topNames(islandCount + 1);
    for (int k = 1; k <= islandCount; ++k) {
        SCOPED_TRACE("island " + std::to_string(k));
        const std::vector<std::string> cells = split(rows[k - 1], '|');
        ASSERT_EQ(cells.size(), 12u) << rows[k - 1];
        EXPECT_EQ(cells[0], std::to_string(k));
        // The machine as MPI names it: this one, perhaps without its domain.
        EXPECT_FALSE(cells[1].empty());
        EXPECT_EQ(std::string(host).rfind(cells[1], 0), 0u) << cells[1] << " on " << host;
        // The figures are the island's own, as its files hold them after the stop: the hill age
        // is the species number of its last hill cycle (age.ini holds the one after it).
        EXPECT_EQ(std::stol(cells[2]), stateNumber(dir, dir.island(k, "age.ini")) - 1) << rows[k - 1];
        EXPECT_EQ(std::stol(cells[3]), stateNumber(dir, dir.island(k, "evo.ini"))) << rows[k - 1];
        EXPECT_GE(std::stol(cells[4]), 1) << rows[k - 1];
        EXPECT_EQ(cells[5], "1") << rows[k - 1];
        EXPECT_GE(std::stol(cells[6]), std::stol(cells[7])) << rows[k - 1];
        // Hill place 1 of the island, named as its file names it.
        const std::string placeOne = firstLine(dir.read(dir.island(k, "warrior.ini")));
        bestNames[k] = nameOf(dir.read(dir.island(k, placeOne)));
        EXPECT_EQ(cells[8], bestNames[k]) << rows[k - 1];
        const std::vector<double> tops = topScoresOf(dir, k);
        ASSERT_FALSE(tops.empty());
        EXPECT_NEAR(std::stod(cells[9]), tops.back(), 0.006) << rows[k - 1];
        bestTop = std::max(bestTop, std::stod(cells[9]));
        // The warrior with the top score: the one in the island's topscore.red, which need not
        // be hill place 1.
        topNames[k] = nameOf(dir.read(dir.island(k, "topscore.red")));
        ASSERT_FALSE(topNames[k].empty()) << dir.read(dir.island(k, "topscore.red"));
        EXPECT_EQ(cells[10], topNames[k]) << rows[k - 1];
        EXPECT_EQ(cells[11], "stopped");
        for (const int column : {3, 4, 6, 7}) sums[column] += std::stol(cells[column]);
    }
    const std::vector<std::string> all = split(rows[islandCount], '|');
    ASSERT_EQ(all.size(), 12u) << rows[islandCount];
    EXPECT_EQ(all[0], "all");
    // The sums of cycles, admissions and migrants fought and admitted.
    for (const int column : {3, 4, 6, 7}) EXPECT_EQ(std::stol(all[column]), sums[column]) << rows[islandCount];

    // Every link opens: the island's number its page (whose hill holds the row's hill place 1),
    // hill place 1 its file, the warrior with the top score the island's topscore.red, and
    // topscore.red the run's best benchmarked warrior.
    std::set<std::string> opened;
    for (const std::string& link : reportValues(report, "link")) {
        const std::vector<std::string> fields = split(link, '|');
        ASSERT_EQ(fields.size(), 3u) << link;
        const std::string& href = fields[0];
        const std::string& shown = fields[2];
        SCOPED_TRACE(link.substr(0, 300));
        EXPECT_NE(shown, "(nothing)");
        opened.insert(href);
        if (href == "topscore.red") {
            EXPECT_EQ(fields[1], "topscore.red");
            EXPECT_NE(shown.find(";benchscore "), std::string::npos);
            EXPECT_NE(shown.find(";name " + nameOf(dir.read("topscore.red"))), std::string::npos);
            continue;
        }
        const int k = href.size() > 7 && href.rfind("island-", 0) == 0 ? href[7] - '0' : 0;
        ASSERT_TRUE(k >= 1 && k <= islandCount) << href;
        if (href == dir.island(k, "index.htm")) {
            EXPECT_EQ(fields[1], std::to_string(k));
            EXPECT_NE(shown.find("Tessaro: nano hill"), std::string::npos);
            EXPECT_NE(shown.find(bestNames[k]), std::string::npos);
        } else if (href == dir.island(k, "topscore.red")) {
            EXPECT_EQ(fields[1], topNames[k]);
            EXPECT_NE(shown.find(";name " + topNames[k]), std::string::npos);
            EXPECT_NE(shown.find(";benchscore "), std::string::npos);
        } else {
            EXPECT_EQ(href, dir.island(k, firstLine(dir.read(dir.island(k, "warrior.ini")))));
            EXPECT_EQ(fields[1], bestNames[k]);
            EXPECT_NE(shown.find(";name " + bestNames[k]), std::string::npos);
        }
    }
    EXPECT_EQ(opened.size(), static_cast<std::size_t>(3 * islandCount + 1)) << report;

    // The run's best benchmarked warrior: the island with the highest top score, its file copied.
    std::smatch best;
    const std::string bestLine = reportValue(report, "bestLine");
    ASSERT_TRUE(std::regex_match(bestLine, best,
                                 std::regex(R"(Best benchmarked warrior of the run: topscore\.red, from island (\d), bench score ([\d.]+)\.)")))
        << report;
    EXPECT_NEAR(std::stod(best[2]), bestTop, 0.001) << report;
    EXPECT_EQ(dir.read("topscore.red"), dir.read(dir.island(std::stoi(best[1]), "topscore.red")));

    // The picture: shown at its size, one line per island in the colour of its legend entry,
    // each with a corner pair per top score of the island, drawn inside the plot.
    EXPECT_EQ(reportValue(report, "picture"), "true") << report;
    EXPECT_EQ(reportValue(report, "pictureSize"), "720x360") << report;
    const std::vector<std::string> legend = reportValues(report, "legend");
    const std::vector<std::string> drawn = reportValues(report, "line");
    ASSERT_EQ(legend.size(), static_cast<std::size_t>(islandCount)) << report;
    ASSERT_EQ(drawn.size(), static_cast<std::size_t>(islandCount)) << report;
    std::set<std::string> colours;
    for (int k = 1; k <= islandCount; ++k) {
        SCOPED_TRACE("island " + std::to_string(k));
        const std::vector<std::string> entry = split(legend[k - 1], '|');
        const std::vector<std::string> line = split(drawn[k - 1], '|');
        ASSERT_EQ(entry.size(), 2u);
        ASSERT_EQ(line.size(), 4u);
        EXPECT_EQ(entry[0], "island " + std::to_string(k));
        EXPECT_EQ(line[0], entry[1]);
        colours.insert(line[0]);
        EXPECT_EQ(std::stoul(line[1]), 2 * topScoresOf(dir, k).size()) << drawn[k - 1];
        EXPECT_EQ(line[2], "true") << "the line has no length on screen";
        EXPECT_EQ(line[3], "true") << "the line leaves the plot";
    }
    EXPECT_EQ(colours.size(), static_cast<std::size_t>(islandCount));
}

}  // namespace
}  // namespace tessaro::e2e
