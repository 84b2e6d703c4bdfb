// End-to-end: the status page of a nano run opened in headless Chromium, looked at as a person
// would: the parameter table, one hill row per slot with the newcomer's highlighted, the soup
// map, the progress picture shown, and a warrior name holding markup shown as text.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <regex>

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
<pre id="out"></pre>
<script>
const frame = document.getElementById('page');
frame.onload = () => {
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
  document.getElementById('out').textContent = lines.join('\n');
};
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
}

}  // namespace
}  // namespace tessaro::e2e
