// The soup map with one coloured character per cell, the soup warrior panel and the top warrior
// panel. A cell's colour depends on its code alone, so equal warriors share a colour.
#include "report/soup_panels.h"

#include <cmath>
#include <string_view>

#include "hill/hill_store.h"
#include "platform/files.h"
#include "platform/random_source.h"
#include "report/html_text.h"
#include "settings/settings.h"
#include "soup/soup.h"
#include "warrior/candidate_file_writer.h"
#include "warrior/vocabulary.h"

namespace tessaro {

namespace {

// The first digit of each channel is one of these twelve, so a channel runs from 20 to DF and no
// cell comes out fully black or white. Position 1 of both strings gives the 20 of an empty cell.
constexpr std::string_view highDigits = "23456789ABCD";
constexpr std::string_view lowDigits = "0123456789ABCDEF";
// Panels are pre blocks, so the blanks and line breaks put into their lines show on the page. The
// map writes its own opening, which may carry a style, but ends with the same panelClose.
const std::string panelOpen = "<table cols=1 border=1><tbody><tr><td><p><pre>";
const std::string panelClose = "</pre></p></td></tr></tbody></table>";

// The character at a 1-based position, or nothing outside the string.
std::string digitAt(std::string_view digits, std::int32_t position) {
    // Positions count from 1. One outside the string adds no character, so a colour built from it
    // is shorter than six digits rather than read out of bounds.
    if (position < 1 || position > static_cast<std::int32_t>(digits.size())) return {};
    return std::string(1, digits[static_cast<std::size_t>(position - 1)]);
}

// The blank line of the soup warrior panel: wider for larger cores.
std::string panelBlankLine(std::int32_t coreSize) {
    // Two blanks more for each further digit of the core size: 23 for 80, 25 for 800, 27 for 8000,
    // and 29 from 10000 on.
    const std::size_t blanks = coreSize < 100 ? 23 : coreSize < 1000 ? 25 : coreSize < 10000 ? 27 : 29;
    return std::string(blanks, ' ');
}

// Both the map and the soup warrior panel take their colour from here, so the swatch beside the
// warrior matches its cell on the map.
std::string cellColour(const Soup& soup, std::int32_t number, const Settings& s) {
    return soupCellColour(soup.cell(number).instructions, isOccupied(soup, number), s.evoLen, s.coreSize);
}

// Writes the cells in number order, starting a new line after every width cells. With 10 cells and
// a width of 4, lines end after cells 4 and 8, and cells 9 and 10 form a last, shorter line.
void soupMapLines(const Soup& soup, const Settings& s, const std::string& cellText, std::vector<std::string>& lines) {
    lines.push_back("<table cols=1 border=1><tbody><tr><td><p><pre" +
                    std::string(s.soupDisplay == 5 ? " style=\"line-height:0.85;\"" : "") + ">");
    // Without a row width the whole soup becomes one row. The divisor below is then the soup size,
    // which is not zero whenever the loop runs.
    const std::int32_t width = soup.rowWidth > 0 ? soup.rowWidth : soup.size();
    std::string line;
    for (std::int32_t n = 1; n <= soup.size(); ++n) {
        if (line.empty()) line = " ";
        line += "<font color=#" + cellColour(soup, n, s) + ">" + cellText + "</font>";
        if (n % width == 0) {
            lines.push_back(line + " ");
            line.clear();
        }
    }
    // Holds only a row that was cut short; a full row was already pushed and cleared in the loop.
    if (!line.empty()) lines.push_back(line);
    lines.push_back(panelClose);
}

// The legend under the map: what a mark and its colour stand for, how the cells are laid out, and
// which cell the listed soup warrior is (listed: 0 when no warrior is listed).
std::string soupLegendLine(const Soup& soup, std::int32_t listed) {
    const std::int32_t width = soup.rowWidth > 0 ? soup.rowWidth : soup.size();
    std::string legend = "<p class=\"soup-legend\" style=\"display: flow-root; max-width: 24em; font-size: smaller\">"
                         "Soup map: one mark per cell, " +
                         std::to_string(width) +
                         " cells to a row, cell 1 at the top left. Its colour comes from its code: identical "
                         "warriors, one colour; dark grey, an empty cell.";
    if (listed > 0) {
        legend += " The soup warrior listed below is cell " + std::to_string(listed) + " (row " +
                  std::to_string((listed - 1) / width + 1) + ", column " + std::to_string((listed - 1) % width + 1) +
                  ").";
    }
    return legend + "</p>";
}

void soupWarriorLines(const Soup& soup, std::int32_t f, const Settings& s, const std::string& cellText,
                      std::vector<std::string>& lines) {
    const Warrior& cell = soup.cell(f);
    lines.push_back(panelOpen);
    lines.push_back(" <font color=#" + cellColour(soup, f, s) + ">" + cellText + "</font> Soup Warrior " +
                    std::to_string(f) + " ");
    lines.push_back(" Origin " + escapeHtml(cell.origin));
    lines.push_back(" Generation " + std::to_string(cell.generation));
    lines.push_back(panelBlankLine(s.coreSize));
    for (std::int32_t k = 1; k <= s.evoLen && k <= static_cast<std::int32_t>(cell.instructions.size()); ++k) {
        const Instruction& i = cell.at(k);
        // The line as the warrior's file holds it; of its characters only the modes < and > need entities.
        lines.push_back("  " + escapeHtml(formatInstructionLine(i)) + "  ");
    }
    lines.push_back(panelClose);
}

// A 32-bit sum that wraps around as the hardware does instead of overflowing.
void addWrapping(std::int32_t& sum, std::int64_t term) {
    // Unsigned addition is defined modulo 2^32, while signed overflow is not. A sum of 2147483647
    // plus 1 becomes -2147483648.
    sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(sum) + static_cast<std::uint32_t>(term));
}

}  // namespace

// Mixes the code into four sums. The opcode sum h gives the first digit of red, green and blue;
// the modes, A values and B values give the second digit of red, green and blue in turn. An empty
// cell leaves all sums at 0, hence position 1 everywhere.
std::string soupCellColour(std::span<const Instruction> code, bool occupied, std::int32_t evoLen,
                           std::int32_t coreSize) {
    std::int32_t h = 0, m = 0, a = 0, b = 0;
    if (occupied) {
        for (std::int32_t k = 1; k <= evoLen && k <= static_cast<std::int32_t>(code.size()); ++k) {
            const Instruction& instruction = code[static_cast<std::size_t>(k - 1)];
            // The factor k makes the opcode order count, whereas the other three sums stay the
            // same when instructions change places.
            addWrapping(h, std::int64_t{58} * instruction.opcode * k);
            addWrapping(m, std::int64_t{instruction.aMode} + instruction.bMode);
            // Adding the core size keeps the term from going negative for values down to
            // -coreSize.
            addWrapping(a, std::int64_t{instruction.aValue} + coreSize);
            addWrapping(b, std::int64_t{instruction.bValue} + coreSize);
        }
    }
    // 1728 is 12 * 12 * 12, so h splits into three base-12 digits. For h = 1000, r is 6, the rest
    // is 136, g is 11 and bl is 4; positions 7, 12 and 5 give the digits 8, D and 6. The remainder
    // keeps the sign of h, so a sum that wrapped below zero can lead to a position digitAt leaves
    // out.
    h %= 1728;
    m = m % 16 + 1;
    a = a % 16 + 1;
    b = b % 16 + 1;
    std::int32_t r = static_cast<std::int32_t>(std::floor(h / 144.0));
    h -= 144 * r;
    std::int32_t g = static_cast<std::int32_t>(std::floor(h / 12.0));
    std::int32_t bl = h - 12 * g;
    r = r % 12 + 1;
    g = g % 12 + 1;
    bl = bl % 12 + 1;
    return digitAt(highDigits, r) + digitAt(lowDigits, m) + digitAt(highDigits, g) + digitAt(lowDigits, a) +
           digitAt(highDigits, bl) + digitAt(lowDigits, b);
}

// A value outside 1 to 5, or an empty sdCustom, gives an empty text; writeSoupPanels then leaves
// out the soup warrior panel as well as the map.
std::string soupCellText(std::int32_t soupDisplay, const std::string& sdCustom) {
    switch (soupDisplay) {
        case 1: return "O";
        case 2: return "&#9609;";
        case 3: return "&#9608;&#9610;";
        case 4: return "&#11042;";
        case 5: return sdCustom;
        default: return {};
    }
}

std::vector<std::string> topWarriorPanelLines(const std::string& topScorePath) {
    std::vector<std::string> lines{panelOpen};
    const std::vector<std::string> warrior = readLines(topScorePath);
    for (const std::string& line : warrior) lines.push_back(" " + escapeHtml(line) + " ");
    // With warrior lines the closing tags join the last one, which avoids an extra line break
    // inside the pre block. With none they get a line of their own, so the panel is still closed.
    if (warrior.empty()) {
        lines.push_back(panelClose);
    } else {
        lines.back() += panelClose;
    }
    return lines;
}

void writeSoupPanels(const StatusPageInput& input, std::vector<std::string>& lines) {
    const Settings& s = *input.settings;
    const std::string cellText = soupCellText(s.soupDisplay, s.sdCustom);
    if (input.soup != nullptr && input.soup->size() > 0 && input.random != nullptr && !cellText.empty() &&
        s.mutation != 0) {
        const Soup& soup = *input.soup;
        // The soup warrior of this page is drawn before the map is written.
        const std::int32_t f = static_cast<std::int32_t>(std::floor(input.random->uniform() * soup.size())) + 1;
        soupMapLines(soup, s, cellText, lines);
        const bool listed = s.swDisplay != 0 && isOccupied(soup, f);
        lines.push_back(soupLegendLine(soup, listed ? f : 0));
        if (listed) soupWarriorLines(soup, f, s, cellText, lines);
    }
    if (s.enableBench != 0 && input.topScore > 0.0f && s.displayTS != 0) {
        for (std::string& line : topWarriorPanelLines(pathInWorkDir(input.workDir, topScoreFileName))) {
            lines.push_back(std::move(line));
        }
    }
}

}  // namespace tessaro
