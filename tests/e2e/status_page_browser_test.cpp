// End-to-end: the status page of a nano run opened in headless Chromium, looked at as a person
// would: the parameter table, one hill row per slot with the newcomer's highlighted, the soup
// map, the progress picture shown with topscore.red linked beside it, the picture's score axis
// fitted to the run's scores, its marks of new top scores and its line naming the top warrior,
// and a warrior name holding markup shown as text.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>

#include "e2e_directory.h"

namespace tessaro::e2e {
namespace {

// The first of Debian's chromium and its usual other names found on PATH; empty when none is.
std::string findChromium() {
    for (const char* name : {"chromium", "chromium-browser", "google-chrome", "google-chrome-stable"}) {
        const std::string command = std::string("command -v ") + name + " > /dev/null 2>&1";
        if (std::system(command.c_str()) == 0) return name;
    }
    return {};
}

// What the browser found on the page, as "key=value" lines written by a small checking page
// that loads index.htm in a frame and inspects it after it has been laid out.
std::string inspectPage(const std::string& chromium, const E2eDirectory& dir) {
    dir.write("check.html", R"(<!DOCTYPE html><html><body><iframe id="page" src="index.htm" width="1200" height="2000"></iframe>
<iframe id="svg" src="progress.svg" width="720" height="360"></iframe>
<pre id="out"></pre>
<script>
const frame = document.getElementById('page');
const svgFrame = document.getElementById('svg');
let loaded = 0;
frame.onload = svgFrame.onload = () => { if (++loaded === 2) inspect(); };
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
  document.getElementById('out').textContent = lines.join('\n');
}
</script></body></html>)");
    const std::string profile = (dir / "profile").string();
    std::string command = chromium +
                          " --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking"
                          " --disable-component-update --disable-sync --allow-file-access-from-files"
                          " --virtual-time-budget=10000 --user-data-dir='" +
                          profile + "'";
    if (geteuid() == 0) command += " --no-sandbox";
    command += " --dump-dom 'file://" + (dir / "check.html").string() + "' > '" + (dir / "dom.txt").string() +
               "' 2> '" + (dir / "chromium.err").string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << dir.read("chromium.err");
    const std::string dom = dir.read("dom.txt");
    const std::size_t start = dom.find("<pre id=\"out\">");
    const std::size_t end = dom.find("</pre>", start);
    if (start == std::string::npos || end == std::string::npos) return dom;
    return dom.substr(start + 14, end - start - 14);
}

std::string valueOf(const std::string& report, const std::string& key) {
    std::smatch m;
    const std::regex line("(^|\\n)" + key + "=([^\\n]*)");
    return std::regex_search(report, m, line) ? m[2].str() : "(missing)";
}

TEST(StatusPageInBrowser, NanoRunShowsTablesHighlightSoupMapPictureAndEscapedNames) {
    const std::string chromium = findChromium();
    if (chromium.empty()) {
        const char* ci = std::getenv("CI");
        if (ci != nullptr && std::string(ci) == "true") FAIL() << "no Chromium found in CI (apt-get install chromium)";
        GTEST_SKIP() << "no Chromium found on PATH (Debian: apt-get install chromium); the page is not checked";
    }
    E2eDirectory dir;
    fs::copy(TESSARO_SOURCE_DIR "/examples/nano", dir.path(), fs::copy_options::recursive);
    std::ofstream(dir / "Tessaro.ini", std::ios::app | std::ios::binary)
        << "\r\nhillsize   :6\r\nevo rounds :20\r\nhill rounds:40\r\nthreshold  :0\r\nNo of koth :2\r\n";
    // The starting warriors carry a name with markup in it.
    std::string bot = dir.read("files/bot.red");
    bot.replace(bot.find(";name bot"), 9, ";name <b>bot</b> & \"co\"");
    dir.write("files/bot.red", bot);

    const KeyedRun run = dir.runTessaroUntil("Bench score = ", 2);
    ASSERT_TRUE(run.reached) << dir.read("out.txt");
    ASSERT_TRUE(dir.exists("index.htm"));
    ASSERT_TRUE(dir.exists("progress.svg"));

    const std::string report = inspectPage(chromium, dir);
    EXPECT_EQ(valueOf(report, "parameters"), "true") << report;
    EXPECT_EQ(valueOf(report, "hillRows"), "6") << report;
    EXPECT_EQ(valueOf(report, "slots"), "1 2 3 4 5 6") << report;
    EXPECT_EQ(valueOf(report, "highlighted"), "1") << report;
    EXPECT_EQ(valueOf(report, "boldInNames"), "0") << report;
    EXPECT_NE(valueOf(report, "markupNames"), "0") << report;
    // The soup map: one coloured O per cell of the example's soup of 100.
    EXPECT_EQ(valueOf(report, "soupCells"), "100") << report;
    EXPECT_EQ(valueOf(report, "soupText"), "0") << report;
    EXPECT_EQ(valueOf(report, "soupColoured"), "100") << report;
    EXPECT_EQ(valueOf(report, "picture"), "true") << report;
    EXPECT_EQ(valueOf(report, "pictureSize"), "720x360") << report;
    EXPECT_EQ(valueOf(report, "linkBeside"), "true") << report;

    // The picture against the run's own files: every new top score of progress.csv marked, the
    // score axis from just below the lowest score to just above the highest, and the top warrior
    // named as topscore.red names it.
    double lowest = 1e9, highest = -1e9;
    std::set<std::string> topScores;
    std::string lastTop;
    int changes = 0;
    for (const std::string& line : splitLines(dir.read("progress.csv"))) {
        std::vector<std::string> fields;
        std::stringstream in(line);
        for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
        if (fields.size() < 7 || fields[0] == "time") continue;
        for (const std::string& score : {fields[3], fields[5]}) {
            if (score.empty()) continue;
            lowest = std::min(lowest, std::stod(score));
            highest = std::max(highest, std::stod(score));
        }
        if (!fields[5].empty() && fields[5] != lastTop) ++changes;
        if (!fields[5].empty()) lastTop = fields[5];
    }
    ASSERT_GT(changes, 0) << dir.read("progress.csv");
    EXPECT_EQ(valueOf(report, "marks"), std::to_string(changes)) << report;
    EXPECT_EQ(valueOf(report, "marksInPlot"), "true") << report;
    double axisLow = 0, axisHigh = 0;
    std::istringstream(valueOf(report, "axis")) >> axisLow >> axisHigh;
    const double span = std::max(highest - lowest, 10.0);
    EXPECT_LE(axisLow, lowest) << report;
    EXPECT_GE(axisHigh, highest) << report;
    EXPECT_GE(axisLow, lowest - span) << report;
    EXPECT_LE(axisHigh, highest + span) << report;
    std::smatch name;
    const std::string topFile = dir.read("topscore.red");
    ASSERT_TRUE(std::regex_search(topFile, name, std::regex(";name ([^\r\n]*)")));
    const std::string topWarrior = valueOf(report, "topWarrior");
    EXPECT_EQ(topWarrior.rfind("Top score ", 0), 0u) << report;
    EXPECT_NE(topWarrior.find(": " + name[1].str() + " (topscore.red), found "), std::string::npos) << report;
    EXPECT_EQ(valueOf(report, "topWarriorInside"), "true") << report;
}

}  // namespace
}  // namespace tessaro::e2e
