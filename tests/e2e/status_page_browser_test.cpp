// End-to-end: the status page of a nano run opened in headless Chromium, looked at as a person
// would: the parameter table, one hill row per slot with the newcomer's highlighted, the soup
// map with its legend, the hill table's line on its columns, the progress picture shown with
// topscore.red linked beside it and reached by a link near the top, the picture's score axis
// fitted to the run's scores, its marks of new top scores, its line naming the top warrior and its
// last minute drawn apart, and a warrior name holding markup shown as text.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <utility>

#include "e2e_directory.h"
#include "support/headless_chromium.h"

namespace tessaro::e2e {
namespace {

// The checking page: it loads index.htm and progress.svg in frames and writes what it finds
// there, once they are laid out, as "key=value" lines.
const char* const checkPage = R"(<!DOCTYPE html><html><body><iframe id="page" src="index.htm" width="1200" height="2000"></iframe>
<iframe id="svg" src="progress.svg" width="720" height="360"></iframe>
<iframe id="small" src="index.htm" width="1200" height="600"></iframe>
<pre id="out"></pre>
<script>
const frame = document.getElementById('page');
const svgFrame = document.getElementById('svg');
const small = document.getElementById('small');
let loaded = 0;
frame.onload = svgFrame.onload = small.onload = () => { if (++loaded === 3) inspect(); };
// Whether b lies below a (its top at or under a's bottom) and overlaps it from left to right.
function below(a, b) {
  return b.top >= a.bottom - 1 && b.left < a.right && b.right > a.left;
}
function inspect() {
  const doc = frame.contentDocument;
  const lines = [];
  const tables = doc.querySelectorAll('table');
  lines.push('tables=' + tables.length);
  const params = tables[0] ? tables[0].innerText : '';
  lines.push('parameters=' + ['Evolution Modes', 'Warrior Parameter', 'Bench Parameter', 'Hill Parameter',
      'Hill Statistics', 'Mutation Parameter'].every(t => params.includes(t)));
  const hillRows = tables[1] ? Array.from(tables[1].querySelectorAll('tr')).slice(1) : [];
  lines.push('hillRows=' + hillRows.length);
  lines.push('highlighted=' + hillRows.filter(r => getComputedStyle(r).backgroundColor === 'rgb(255, 255, 0)').length);
  lines.push('slots=' + hillRows.map(r => r.cells[0].innerText.trim()).join(' '));
  lines.push('markupNames=' + hillRows.filter(r => r.cells[4].innerText.trim() === '<b>bot</b> & "co"').length);
  lines.push('boldInNames=' + hillRows.filter(r => r.cells[4].querySelector('b') !== null).length);
  const map = tables[2] ? tables[2].querySelectorAll('pre font') : [];
  lines.push('soupCells=' + map.length);
  lines.push('soupText=' + Array.from(map).map(f => f.textContent).join('').replace(/O/g, '').length);
  lines.push('soupColoured=' + Array.from(map).filter(f => /^#[0-9A-F]{1,6}$/.test(f.getAttribute('color'))).length);
  const picture = doc.querySelector('img[src="progress.svg"]');
  lines.push('picture=' + (picture !== null && picture.complete && picture.naturalWidth > 0));
  lines.push('pictureSize=' + (picture ? picture.getBoundingClientRect().width + 'x' + picture.getBoundingClientRect().height : ''));
  // The link to topscore.red stands beside the picture: to its right, within its height.
  const link = doc.querySelector('a[href="topscore.red"]');
  if (picture && link) {
    const p = picture.getBoundingClientRect(), l = link.getBoundingClientRect();
    lines.push('linkBeside=' + (l.left >= p.right && l.top >= p.top && l.bottom <= p.bottom));
  } else {
    lines.push('linkBeside=none');
  }
  const svg = svgFrame.contentDocument.documentElement;
  const labels = Array.from(svg.querySelectorAll('text.score-label')).map(t => Number(t.textContent));
  lines.push('axis=' + Math.min(...labels) + ' ' + Math.max(...labels));
  const plot = Array.from(svg.querySelectorAll('rect')).find(r => r.getAttribute('fill') === 'none').getBBox();
  const marks = Array.from(svg.querySelectorAll('circle.top-mark'));
  lines.push('marks=' + marks.length);
  lines.push('marksInPlot=' + marks.every(m => {
    const b = m.getBBox(), x = b.x + b.width / 2, y = b.y + b.height / 2;
    return x >= plot.x - 0.5 && x <= plot.x + plot.width + 0.5 && y >= plot.y - 0.5 && y <= plot.y + plot.height + 0.5;
  }));
  const top = svg.querySelector('text.top-warrior');
  lines.push('topWarrior=' + (top ? top.textContent : ''));
  const box = top ? top.getBBox() : null;
  lines.push('topWarriorInside=' + (box !== null && box.x >= 0 && box.x + box.width <= 720 && box.y >= 0));
  // The legend under the soup map, naming the cell of the soup warrior listed after it.
  const legend = doc.querySelector('p.soup-legend');
  lines.push('legendUnderMap=' + (legend !== null && tables[2] !== undefined &&
      below(tables[2].getBoundingClientRect(), legend.getBoundingClientRect())));
  const legendCell = legend ? legend.innerText.match(/listed below is cell (\d+) \(row (\d+), column (\d+)\)/) : null;
  const panelCell = tables[3] ? tables[3].innerText.match(/Soup Warrior (\d+)/) : null;
  lines.push('legendCell=' + (legendCell ? legendCell[1] : 'none') + ' panelCell=' + (panelCell ? panelCell[1] : 'none'));
  if (legendCell) {
    // The cell at that row and column of the map is the listed warrior's: the same colour.
    const rowWidth = Number(legend.innerText.match(/(\d+) cells to a row/)[1]);
    const cell = map[(Number(legendCell[2]) - 1) * rowWidth + Number(legendCell[3]) - 1];
    const listedColour = tables[3].querySelector('font').getAttribute('color');
    lines.push('legendCellColour=' + (Number(legendCell[1]) === (Number(legendCell[2]) - 1) * rowWidth + Number(legendCell[3]) &&
        cell.getAttribute('color') === listedColour));
  }
  // The line under the hill table that says what its columns are.
  const caption = tables[1] ? tables[1].querySelector('caption') : null;
  const lastRow = hillRows.length ? hillRows[hillRows.length - 1].getBoundingClientRect() : null;
  lines.push('columnsUnderHill=' + (caption !== null && lastRow !== null && below(lastRow, caption.getBoundingClientRect())));
  lines.push('columnsSay=' + (caption ? ['%W, %L, %T', 'Score: points', 'not the bench score', '%: Score in percent']
      .every(t => caption.innerText.includes(t)) : false));
  // A link near the top to the picture, above the parameter table, leading to just above it.
  const toPicture = doc.querySelector('a[href="#progress"]');
  const target = doc.getElementById('progress');
  lines.push('linkAboveTables=' + (toPicture !== null && tables[0] !== undefined &&
      toPicture.getBoundingClientRect().bottom <= tables[0].getBoundingClientRect().top));
  const lowestTable = Math.max(...Array.from(tables).map(t => t.getBoundingClientRect().bottom));
  lines.push('targetAtPicture=' + (target !== null && picture !== null &&
      target.getBoundingClientRect().top >= lowestTable - 1 && picture.getBoundingClientRect().top >= target.getBoundingClientRect().top &&
      picture.getBoundingClientRect().top - target.getBoundingClientRect().top < 150));
  // The last minute of the picture: dashed, after the whole minutes, with its open dot in the plot
  // and its legend inside the picture.
  const partial = svg.querySelector('polyline.best-partial');
  const pointsOf = l => l.getAttribute('points').trim().split(/\s+/).map(p => p.split(',').map(Number));
  const partialPoints = partial ? pointsOf(partial) : [];
  lines.push('lastMinuteDashed=' + (partial !== null && partial.getAttribute('stroke-dasharray') !== null && partialPoints.length >= 1));
  const whole = svg.querySelector('polyline.best');
  const wholePoints = whole ? pointsOf(whole) : [];
  lines.push('lastMinuteAfterWhole=' + (wholePoints.length === 0 ||
      (wholePoints[wholePoints.length - 1][0] === partialPoints[0][0] && partialPoints[partialPoints.length - 1][0] >= partialPoints[0][0])));
  const openDot = svg.querySelector('circle.best-partial-mark');
  lines.push('lastMinuteDotInPlot=' + (openDot !== null && (() => {
    const b = openDot.getBBox(), x = b.x + b.width / 2, y = b.y + b.height / 2;
    return x >= plot.x - 0.5 && x <= plot.x + plot.width + 0.5 && y >= plot.y - 0.5 && y <= plot.y + plot.height + 0.5 &&
        Math.abs(x - partialPoints[partialPoints.length - 1][0]) < 0.5;
  })()));
  const partialLegend = svg.querySelector('text.partial-legend');
  const legendBox = partialLegend ? partialLegend.getBBox() : null;
  lines.push('lastMinuteLegend=' + (legendBox !== null && partialLegend.textContent === 'last minute so far' &&
      legendBox.x >= 0 && legendBox.x + legendBox.width <= 720));
  // Following the link in a frame one screen high brings the picture into view.
  const smallDoc = small.contentDocument;
  smallDoc.querySelector('a[href="#progress"]').click();
  setTimeout(() => {
    const shown = smallDoc.querySelector('img[src="progress.svg"]').getBoundingClientRect();
    lines.push('linkShowsPicture=' + (small.contentWindow.scrollY > 0 && shown.top >= 0 && shown.top < 600));
    document.getElementById('out').textContent = lines.join('\n');
  }, 200);
}
</script></body></html>)";

using testsupport::reportValue;
using StatusPageInBrowser = testsupport::ChromiumTest;

// The test has two halves: the first compares the browser's report with fixed values, the second
// with figures worked out again from progress.csv and topscore.red, the run's own output. The
// report comes from checkPage's script, which measures the laid-out page, so a change of wording,
// class name or element order in the page or the picture can fail this test although the run
// itself went well.
TEST_F(StatusPageInBrowser, NanoRunShowsTablesHighlightSoupMapPictureAndEscapedNames) {
    E2eDirectory dir;
    // The run works on a copy, so the appended settings and the altered warrior leave the example
    // itself as it is. The appended text starts with a line break so that it cannot run on from an
    // unfinished last line of the ini file, and a repeated setting takes effect through its last
    // occurrence. The hill size of 6 set here is what the expected rows and slots further down
    // rest on.
    fs::copy(TESSARO_SOURCE_DIR "/examples/nano", dir.path(), fs::copy_options::recursive);
    // The single run: its page is the status page.
    std::ofstream(dir / "Tessaro.ini", std::ios::app | std::ios::binary)
        << "\r\nislands    :1\r\nhillsize   :6\r\nevo rounds :20\r\nhill rounds:40\r\nthreshold  :0\r\nNo of koth :2\r\n";
    // The starting warriors carry a name with markup in it.
    std::string bot = dir.read("files/bot.red");
    // The 9 is the length of ";name bot", so the two must change together. If the example no
    // longer holds that text, find returns npos and replace throws std::out_of_range, which ends
    // the test here instead of letting it go on with a plain name. The new name must match the
    // string that checkPage compares the cells with.
    bot.replace(bot.find(";name bot"), 9, ";name <b>bot</b> & \"co\"");
    // This has to happen before the run starts, since the page can only show the name the program
    // reads from the warrior file.
    dir.write("files/bot.red", bot);

    const KeyedRun run = dir.runTessaroUntil("Bench score = ", 2);
    // Everything below reads files the run leaves behind, so the test stops here and shows the
    // program's output if the awaited text did not come.
    ASSERT_TRUE(run.reached) << dir.read("out.txt");
    ASSERT_TRUE(dir.exists("index.htm"));
    ASSERT_TRUE(dir.exists("progress.svg"));

    // checkPage calls its inspect function once all three frames have loaded, and fills in its
    // output only at the very end, 200 ms after clicking the link. A script error on the way
    // therefore loses every key, not just the one being worked out.
    const std::string report = inspect(dir, "check.html", checkPage);
    // Values are compared as text, exactly as the script joins them, hence "720x360" and "1 2 3 4
    // 5 6". The header row is left out of hillRows. For boldInNames, 0 means that no name cell
    // contains a real b element, which is what unescaped markup would have produced. For soupText,
    // 0 is the number of characters left in the map once each O is taken away.
    const std::pair<const char*, const char*> seen[] = {
        {"parameters", "true"}, {"hillRows", "6"}, {"slots", "1 2 3 4 5 6"}, {"highlighted", "1"}, {"boldInNames", "0"},
        // The soup map: one coloured O per cell of the example's soup of 100.
        {"soupCells", "100"}, {"soupText", "0"}, {"soupColoured", "100"},
        {"picture", "true"}, {"pictureSize", "720x360"}, {"linkBeside", "true"},
        // What the page says about itself: the soup map's legend, the hill table's columns, the
        // link to the picture, and the picture's last minute drawn apart.
        {"legendUnderMap", "true"}, {"columnsUnderHill", "true"}, {"columnsSay", "true"},
        {"linkAboveTables", "true"}, {"targetAtPicture", "true"}, {"linkShowsPicture", "true"},
        {"lastMinuteDashed", "true"}, {"lastMinuteAfterWhole", "true"}, {"lastMinuteDotInPlot", "true"},
        {"lastMinuteLegend", "true"},
    };
    // EXPECT rather than ASSERT lets one run list every key that differs. A key added to the table
    // also needs a line pushed under that name in checkPage.
    for (const auto& [key, value] : seen) EXPECT_EQ(reportValue(report, key), value) << key << "\n" << report;
    // Only the presence of the name is required, not a count, because newcomers may have replaced
    // some of the starting warriors by now.
    EXPECT_NE(reportValue(report, "markupNames"), "0") << report;
    // The legend's cell is the listed soup warrior's, when one is listed (the drawn cell may be empty).
    const std::string cells = reportValue(report, "legendCell");
    // The match keeps iterators into the searched string, so cells must stay a named variable for
    // as long as cell is used.
    std::smatch cell;
    // The script writes both numbers on one line, such as "legendCell=57 panelCell=57", so the
    // value of legendCell is "57 panelCell=57" and the pattern takes it apart. Either side may be
    // "none".
    ASSERT_TRUE(std::regex_match(cells, cell, std::regex("(\\d+|none) panelCell=(\\d+|none)"))) << report;
    // One comparison covers both cases: the same number twice, or "none" twice. A legend that
    // names a cell while the panel lists no warrior fails, and so does the reverse.
    EXPECT_EQ(cell[1].str(), cell[2].str()) << report;
    // The script writes legendCellColour only when the legend names a cell, so it can't be asked
    // for otherwise. It checks the arithmetic as well as the colour: with 20 cells to a row, row 3
    // and column 17 must be cell (3 - 1) * 20 + 17 = 57, found at index 56 of the map.
    if (cell[1].str() != "none") {
        EXPECT_EQ(reportValue(report, "legendCellColour"), "true") << report;
    }

    // The picture against the run's own files: every new top score of progress.csv marked, the
    // score axis from just below the lowest score to just above the highest, and the top warrior
    // named as topscore.red names it.
    double lowest = 1e9, highest = -1e9;
    std::set<std::string> topScores;
    // Holds the last top score that was not blank. It starts empty, so the first score found
    // counts as a change.
    std::string lastTop;
    int changes = 0;
    for (const std::string& line : splitLines(dir.read("progress.csv"))) {
        std::vector<std::string> fields;
        std::stringstream in(line);
        // This is a plain split at commas. A comma at the end of a line adds no empty field, so
        // "a,b," gives two fields, not three.
        for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
        // Passes over the heading line and short lines, which also makes indexes 3 and 5 valid
        // below.
        if (fields.size() < 7 || fields[0] == "time") continue;
        for (const std::string& score : {fields[3], fields[5]}) {
            // A blank field means no score in that row, and std::stod would throw on it.
            if (score.empty()) continue;
            lowest = std::min(lowest, std::stod(score));
            highest = std::max(highest, std::stod(score));
        }
        // Scores are compared as text, and blanks are passed over without being remembered: 120,
        // blank, 120, 131 gives two changes, one for the first 120 and one for 131.
        if (!fields[5].empty() && fields[5] != lastTop) ++changes;
        // Must follow the count, or each score would be compared with itself.
        if (!fields[5].empty()) lastTop = fields[5];
    }
    // Guarantees that at least one score was read, so lowest and highest no longer hold their
    // starting values of 1e9 and -1e9. It also keeps the next check from passing with zero marks
    // against zero changes.
    ASSERT_GT(changes, 0) << dir.read("progress.csv");
    EXPECT_EQ(reportValue(report, "marks"), std::to_string(changes)) << report;
    EXPECT_EQ(reportValue(report, "marksInPlot"), "true") << report;
    double axisLow = 0, axisHigh = 0;
    // The script gives the smallest and the largest axis label, separated by a space.
    std::istringstream(reportValue(report, "axis")) >> axisLow >> axisHigh;
    // The allowed slack is the range of the scores, but at least 10, so that a run with nearly
    // equal scores still leaves room for rounded labels. Scores from 140 to 143 give 10, so the
    // axis may start between 130 and 140 and end between 143 and 153.
    const double span = std::max(highest - lowest, 10.0);
    EXPECT_LE(axisLow, lowest) << report;
    EXPECT_GE(axisHigh, highest) << report;
    // The two checks above accept any axis that contains the scores; these two reject one that is
    // far too wide, such as an axis from 0 for scores around 140.
    EXPECT_GE(axisLow, lowest - span) << report;
    EXPECT_LE(axisHigh, highest + span) << report;
    std::smatch name;
    const std::string topFile = dir.read("topscore.red");
    // The name ends before a carriage return or line feed, so a Windows line ending does not
    // become part of it.
    ASSERT_TRUE(std::regex_search(topFile, name, std::regex(";name ([^\r\n]*)")));
    const std::string topWarrior = reportValue(report, "topWarrior");
    EXPECT_EQ(topWarrior.rfind("Top score ", 0), 0u) << report;
    // The text on both sides of the name pins it down whole, so a shortened name fails. The
    // picture's text is read after entities are resolved, so a name with markup must appear here
    // exactly as in the file.
    EXPECT_NE(topWarrior.find(": " + name[1].str() + " (topscore.red), found "), std::string::npos) << report;
    // Checks the left, right and upper edges against the picture's width of 720, which a long
    // warrior name could overrun.
    EXPECT_EQ(reportValue(report, "topWarriorInside"), "true") << report;
}

}  // namespace
}  // namespace tessaro::e2e
