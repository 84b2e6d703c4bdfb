// Tests of the panels after the hill table (the whole page fixture holds all three): the
// panels' conditions, the map's rows, the cell texts and colours, the soup warrior's blank line.
#include "report/soup_panels.h"

#include <gtest/gtest.h>

#include "platform/random_source.h"
#include "report_test_support.h"
#include "settings/settings.h"
#include "soup/soup.h"

namespace tessaro {
namespace {

using testing::seedPicking;
using testing::TempWorkDir;

// Settings under which the map, the soup warrior and the top warrior panels are all shown, so that
// a test can change one value and put the effect down to it. The ten cells and five instructions
// match what soupOfTen fills in.
Settings panelSettings() {
    Settings s;
    s.mutation = 1;
    s.soupDisplay = 1;
    s.swDisplay = 1;
    s.displayTS = 1;
    s.enableBench = 1;
    s.evoLen = 5;
    s.coreSize = 80;
    s.soupSize = 10;
    s.topology = 0;
    s.soupX = 3;
    return s;
}

// The order of the members matters: soup is built from settings, so settings has to be declared
// first. Changing settings afterwards doesn't rebuild soup; a test that needs another soup size
// assigns a new one.
struct Panels {
    Settings settings = panelSettings();
    Soup soup = testing::soupOfTen(settings);
    TempWorkDir work;
    std::vector<std::string> write(std::uint64_t seed, float topScore = 140.0001f) {
        // A fresh source per call makes the first draw depend on the seed alone, which is what
        // seedPicking relies on. The input points at this local and at the members, so it must not
        // outlive the call.
        RandomSource random(seed);
        StatusPageInput input;
        input.settings = &settings;
        input.soup = &soup;
        input.random = &random;
        input.topScore = topScore;
        input.workDir = work.str();
        std::vector<std::string> lines;
        writeSoupPanels(input, lines);
        return lines;
    }
};

TEST(SoupPanels, CellColours) {
    const std::vector<Instruction> code = {{2, 1, 0, 2, 1}, {5, 3, -1, 4, 4}};
    EXPECT_EQ(soupCellColour(code, true, 2, 80), "6ACF25");
    EXPECT_EQ(soupCellColour(code, false, 2, 80), "202020");
    // Only the first evoLen instructions count.
    EXPECT_EQ(soupCellColour(code, true, 1, 80), soupCellColour({code.begin(), code.begin() + 1}, true, 1, 80));
    // A negative remainder points before the digit strings: no character.
    const std::vector<Instruction> negative = {{1, 1, -100, 1, 0}};
    // One character short of the six of the colours above: the digit without a character is
    // dropped, not padded.
    EXPECT_EQ(soupCellColour(negative, true, 1, 80).size(), 5u);
}

// The settings keep soupX at 3 while the soup's rowWidth is set to 10, so ten map rows show that
// the soup's width decides; three cells to a row would give 34 rows. The other two panels are off
// to leave the map's lines alone in the output.
TEST(SoupPanels, MapLinesFollowTheRowWidth) {
    Panels panels;
    panels.settings.swDisplay = 0;
    panels.settings.displayTS = 0;
    panels.settings.soupSize = 100;
    panels.soup = createSoup(panels.settings);
    panels.soup.rowWidth = 10;
    const std::vector<std::string> lines = panels.write(1);
    ASSERT_EQ(lines.size(), 13u);  // the map's ten rows between its open and close lines, the legend
    for (std::size_t i = 1; i <= 10; ++i) {
        EXPECT_TRUE(lines[i].starts_with(" <font color=#202020>O</font>")) << lines[i];
        EXPECT_TRUE(lines[i].ends_with("</font> ")) << lines[i];
    }
}

TEST(SoupPanels, PanelConditions) {
    struct Case {
        const char* what;
        void (*change)(Settings&);
        bool map, topPanel;
    };
    const Case cases[] = {
        {"as set", [](Settings&) {}, true, true},
        {"soupDisplay 6 shows no map", [](Settings& s) { s.soupDisplay = 6; }, false, true},
        {"soupDisplay 5 without a text", [](Settings& s) { s.soupDisplay = 5; s.sdCustom.clear(); }, false, true},
        {"mutation off", [](Settings& s) { s.mutation = 0; }, false, true},
        {"bench off hides the top warrior", [](Settings& s) { s.enableBench = 0; }, true, false},
        {"displayTS off", [](Settings& s) { s.displayTS = 0; }, true, false},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so that no change carries over into the next.
        Panels panels;
        c.change(panels.settings);
        panels.work.write("topscore.red", "top\r\n");
        const std::vector<std::string> lines = panels.write(seedPicking(2, 10));
        // The second line has to be checked too, since an opening table line alone doesn't prove
        // that a map follows it.
        const bool map = !lines.empty() && lines[0].starts_with("<table cols=1 border=1><tbody><tr><td><p><pre") &&
                         lines.size() > 1 && lines[1].starts_with(" <font");
        // The top panel comes last, and the line end of the file's text is expected as a single
        // space.
        const bool top = !lines.empty() && lines.back() == " top </pre></p></td></tr></tbody></table>";
        EXPECT_EQ(map, c.map) << c.what;
        EXPECT_EQ(top, c.topPanel) << c.what;
    }
    // No top score yet: no top warrior panel.
    Panels panels;
    // The file is there again, so only the score of 0 can keep the panel away.
    panels.work.write("topscore.red", "top\r\n");
    const std::vector<std::string> lines = panels.write(seedPicking(2, 10), 0.0f);
    EXPECT_NE(lines.back(), " top </pre></p></td></tr></tbody></table>");
}

// The custom text counts for style 5 alone and comes back with its markup unescaped; style 0 gives
// an empty text.
TEST(SoupPanels, CellTextsAndTheCustomStyle) {
    EXPECT_EQ(soupCellText(2, "@"), "&#9609;");
    EXPECT_EQ(soupCellText(3, "@"), "&#9608;&#9610;");
    EXPECT_EQ(soupCellText(4, "@"), "&#11042;");
    EXPECT_EQ(soupCellText(5, "<i>x</i>"), "<i>x</i>");
    EXPECT_EQ(soupCellText(0, "@"), "");
    Panels panels;
    panels.settings.soupDisplay = 5;
    panels.settings.sdCustom = "#";
    const std::vector<std::string> lines = panels.write(1);
    EXPECT_EQ(lines.at(0), "<table cols=1 border=1><tbody><tr><td><p><pre style=\"line-height:0.85;\">");
}

// Ten cells, three to a row, take four map rows; with the opening, closing and legend lines that
// makes 7. An occupied cell adds a panel of 11 lines.
TEST(SoupPanels, SoupWarriorPanelOnlyForAnOccupiedCellAndItsBlankLine) {
    Panels panels;
    panels.settings.displayTS = 0;
    // Cell 5 is empty: the map and its legend only.
    EXPECT_EQ(panels.write(seedPicking(5, 10)).size(), 7u);
    struct Case {
        int coreSize;
        std::size_t blanks;
    };
    // The blank line grows by two spaces per digit of the core size: 99 has two digits and gives
    // 23, 100 and 800 give 25, 55440 gives 29.
    for (const Case& c : {Case{99, 23}, Case{100, 25}, Case{800, 25}, Case{8000, 27}, Case{55440, 29}}) {
        panels.settings.coreSize = c.coreSize;
        const std::vector<std::string> lines = panels.write(seedPicking(2, 10));
        ASSERT_EQ(lines.size(), 7u + 11u);
        // Index 11 is the fifth line of the warrior's panel, which starts at index 7.
        EXPECT_EQ(lines[11], std::string(c.blanks, ' ')) << c.coreSize;
    }
}

// The legend right under the map: what the marks and colours mean, the row width, and the cell of
// the listed soup warrior with its row and column; without a listed warrior, no cell.
TEST(SoupPanels, LegendUnderTheMapNamesTheListedCell) {
    Panels panels;
    panels.settings.displayTS = 0;
    const std::string start = "<p class=\"soup-legend\" style=\"display: flow-root; max-width: 24em; font-size: smaller\">"
                              "Soup map: one mark per cell, 3 cells to a row, cell 1 at the top left. Its colour "
                              "comes from its code: identical warriors, one colour; dark grey, an empty cell.";
    // Cell 8 needs a warrior to be listed. With three cells to a row it lies in row (8 - 1) / 3 +
    // 1 = 3 and column (8 - 1) % 3 + 1 = 2.
    panels.soup.cell(8) = panels.soup.cell(2);
    const std::vector<std::string> listed = panels.write(seedPicking(8, 10));
    ASSERT_GE(listed.size(), 7u);
    EXPECT_EQ(listed[5], "</pre></p></td></tr></tbody></table>");
    EXPECT_EQ(listed[6], start + " The soup warrior listed below is cell 8 (row 3, column 2).</p>");
    EXPECT_NE(listed[8].find("Soup Warrior 8 "), std::string::npos) << listed[8];
    const std::vector<std::string> empty = panels.write(seedPicking(5, 10));
    ASSERT_EQ(empty.size(), 7u);
    EXPECT_EQ(empty[6], start + "</p>");
    // Cell 8 is still occupied and drawn by the seed, so the missing sentence is due to swDisplay
    // alone.
    panels.settings.swDisplay = 0;
    EXPECT_EQ(panels.write(seedPicking(8, 10)).back(), start + "</p>");
}

}  // namespace
}  // namespace tessaro
