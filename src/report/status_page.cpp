// The status page: the templates copied token by token, the parameter table with its sections and
// conditions, the hill table, then the soup panels; every text from outside escaped.
#include "report/status_page.h"

#include <cmath>

#include "hill/hill_store.h"
#include "platform/files.h"
#include "report/html_text.h"
#include "report/soup_panels.h"
#include "settings/modes.h"
#include "settings/settings.h"
#include "text/number_format.h"
#include "text/rounding.h"
#include "text/token_reader.h"

namespace tessaro {

namespace {

// A link near the top of the page to the progress picture, and the place it leads to: below the
// tables (they float at the left), where the footer begins.
const std::string progressLinkLine =
    "<p class=\"progress-link\"><a href=\"#progress\">Progress picture</a> below the tables: the top score and "
    "each minute's best bench score over time (<a href=\"progress.svg\">progress.svg</a>)</p>";
// The id has to stay equal to the "#progress" of the link line above, or the link leads nowhere.
// "clear: both" moves the block below the left-floated tables; without it the anchor could land
// beside them.
const std::string progressAnchorLine = "<div id=\"progress\" style=\"clear: both\"></div>";

const std::string on = "<b>On</b>";
const std::string off = "Off";

// Hands back a reference to one of the two constants above, so nothing is copied and the result
// stays valid for the whole run. Any value other than 0 counts as On, negative ones included.
const std::string& onOff(std::int32_t value) { return value != 0 ? on : off; }

// A fixed 3.2 cell; a division without a finite result shows a dash in the field.
std::string fixedCell(double value) { return std::isfinite(value) ? formatFixed3_2(value) : "     -"; }

// A long whole value; a division without a finite result shows a dash.
std::string longWholeText(double value) { return std::isfinite(value) ? formatLongWhole(value) : "-"; }

// Collects the HTML of the table in page order. Labels and values go in as they are, so a caller
// has to escape text from outside first; the table's own opening and closing tags are pushed
// straight into lines.
class ParameterTable {
public:
    void heading(const std::string& title) {
        lines.push_back("<tr bgcolor=#AAAAAA><th>" + title + "</th><th></th></tr>");
    }
    void row(const std::string& label, const std::string& value) {
        lines.push_back("<tr><td>" + label + "</td><td>" + value + "</td></tr>");
    }
    // A row whose value stands on the next line.
    void breakRow(const std::string& label, const std::string& value) {
        lines.push_back("<tr><td>" + label + "</td><td>");
        lines.push_back(value + "</td></tr>");
    }
    std::vector<std::string> lines;
};

// The On text of an active strategy with its share of the non-soup cycles.
std::string strategyShare(const Settings& settings, double base, std::size_t entry) {
    // Summed as a double, so large weights cannot overflow. When all weights are 0 the division
    // below is 0/0, and the row reads "On (-%)".
    double sum = 0.0;
    for (const std::int32_t weight : settings.strategyWeights) sum += weight;
    // entry is both the hint code and the index of its weight, so the codes 0 to 4 and the order
    // of strategyWeights have to agree. With base 80 and weights 1, 1, 2, 0, 0, scanner (entry 2)
    // gets 80 * 2 / 4 = 40. As each share is rounded down, the shares can add up to a little less
    // than base.
    const double share = std::floor(base * settings.strategyWeights[entry] / sum);
    return on + " (" + longWholeText(share) + "%)";
}

// Lets one table row be On under several modes: mode 8, for instance, is in the lists of both
// paper and scanner. An empty list gives false.
bool oneOf(std::int32_t value, std::initializer_list<std::int32_t> choices) {
    for (const std::int32_t choice : choices) {
        if (value == choice) return true;
    }
    return false;
}

// The default covers randomSlot and also a number above the known modes. Values of 0 or less do
// not get here, because the caller asks for the text only when the mode is above off.
std::string reInsertModeText(std::int32_t mode) {
    switch (mode) {
        case reinsert::bestUnfrozen: return "KOTH";
        case reinsert::benchClimb: return "Score";
        case reinsert::topScore: return "topscore.red";
        case reinsert::species: return "Species";
        default: return "Random";
    }
}

}  // namespace

std::vector<std::string> templateLines(const std::string& path) {
    std::vector<std::string> lines;
    TokenReader reader = TokenReader::fromFile(path);
    // The body runs before the end is tested, so a template without any token still gives one
    // line.
    do {
        lines.push_back(reader.readToken());
    } while (!reader.atEnd());
    return lines;
}

// The settings pointer is used without a test, so it must not be null. Rows come and go with the
// settings, but their order is fixed.
std::vector<std::string> parameterTableLines(const StatusPageInput& input) {
    const Settings& s = *input.settings;
    ParameterTable table;
    table.lines.push_back("<table align=left cols=2 border=1 cellpadding=3><tbody align=right>");

    // The percentage of cycles that do not go to the soup: mutSelect 0.2 with mutation 1 gives 80,
    // mutation 0 gives 100. The rounding matters because mutSelect is a float: 0.2 is held
    // slightly too large, the difference comes out just under 80, and the floor in strategyShare
    // would turn a full share into 79.
    const double base = roundHalfEven(100.0 - static_cast<double>(s.mutSelect) * s.mutation * 100.0);
    const std::int32_t mode = s.hintMode;
    table.heading("Evolution Modes");
    // Each strategy is On in its own fixed mode and in weighted mode; paper and scanner are also
    // On in mode 8. In optimizer mode none of the five lists matches, so only the optimizer row is
    // On.
    table.row("pure:", oneOf(mode, {hint::pure, hint::weighted}) ? strategyShare(s, base, hint::pure) : off);
    table.row("paper:", oneOf(mode, {hint::paper, hint::weighted, hint::paperOrScanner})
                            ? strategyShare(s, base, hint::paper) : off);
    table.row("scanner:", oneOf(mode, {hint::scanner, hint::weighted, hint::paperOrScanner})
                              ? strategyShare(s, base, hint::scanner) : off);
    table.row("stone:", oneOf(mode, {hint::stone, hint::weighted}) ? strategyShare(s, base, hint::stone) : off);
    table.row("fragment:",
              oneOf(mode, {hint::fragment, hint::weighted}) ? strategyShare(s, base, hint::fragment) : off);
    table.row("optimizer:", mode == hint::optimizer ? on : off);
    // Shows what base leaves of 100, so the two always add up: base 80 gives "On (20%)".
    table.breakRow("mutation:", s.mutation != 0 ? on + " (" + longWholeText(std::floor(100.0 - base)) + "%)" : off);

    table.heading("Warrior Parameter");
    // These three come straight from the settings text and may hold characters such as < or &,
    // which would break the table if not escaped.
    table.row("warrior naming:", escapeHtml(s.warriorName));
    table.row("author:", escapeHtml(s.warriorAuthor));
    table.row("type:", escapeHtml(s.warriorType));
    table.row("warrior length:", formatSigned(s.evoLen));

    table.heading("Bench Parameter");
    table.row("threshold:", formatSigned(s.threshold) + " wins");
    table.row("advance:", formatSigned(s.advance) + " wins");
    table.row("evolution rounds:", formatSigned(s.evoRounds));
    table.row("hill freeze:", "Top " + formatSigned(s.hillFreeze));
    table.row("No. of koth:", "Top " + formatSigned(s.kothCount));
    // Start-up fills benchDirLeaf only when the benchmark is on, hence the condition. The page
    // shows just the last part of the path.
    if (s.enableBench != 0) table.row("Bench Directory:", escapeHtml(s.benchDirLeaf));

    table.heading("Hill Parameter");
    table.row("coresize:", formatSigned(s.coreSize));
    table.row("max. processes:", formatSigned(s.maxProcesses));
    table.row("max. cycle:", formatSigned(s.maxCycles));
    table.row("max. length:", formatSigned(s.maxLength));
    table.row("min. distance:", formatSigned(s.minDistance));
    table.row("hill size:", formatSigned(s.hillSize));
    table.row("hill rounds:", formatSigned(s.hillRounds));
    table.breakRow("hill save:", onOff(s.hillSave));

    table.heading("Hill Statistics");
    table.row("hill age:", formatSigned(input.speciesNumber));
    table.row("total evolution cycles:", formatSigned(input.totalEvolutionCycles));
    // Dividing as doubles makes an age of 0 harmless: the result is not finite and the cell shows
    // a dash. 1000 cycles at age 3 show 333.
    table.row("cycles per hill age:",
              longWholeText(std::floor(static_cast<double>(input.totalEvolutionCycles) / input.speciesNumber)));

    // Reading the settings forces mutation to 0 in optimizer mode, so the soup rows disappear
    // there too, whatever the Mutation line says.
    const bool soup = s.mutation != 0;
    if (soup) {
        table.heading("Soup Parameter");
        table.breakRow("SaveSoup:", onOff(s.saveSoupMode));
        table.row("Topology:", s.topology == 0 ? "Grid" : formatSigned(s.topology));
        table.row("SoupSize:", formatSigned(s.soupSize));
        table.row("SoupIter:", formatSigned(s.soupIter));
        table.row("SoupRounds:", formatSigned(s.soupRounds));
    }

    table.heading("Mutation Parameter");
    // Stands outside the condition below, so the section keeps this row when the soup is off.
    table.breakRow("Mutation:", onOff(s.mutation));
    if (soup) {
        table.breakRow("EnableSeed:", onOff(s.enableSeed));
        // Both the mode and its chance are left out when nothing is re-inserted; a negative mode
        // is treated like off.
        if (s.reInsMode > reinsert::off) {
            table.breakRow("ReInsert Mode:", reInsertModeText(s.reInsMode));
            if (s.reInsMode == reinsert::species && s.riTopPerc > 0)
                table.row("Percent of top score:", formatPlain(s.riTopPerc));
            table.row("ReInsert Chance:", formatShortReal(s.reInsChance));
        }
        table.breakRow("MutByProb:", onOff(s.mutByProb));
        table.row("MutSelect:", formatShortReal(s.mutSelect));
        table.row("MinChanges:", formatSigned(s.minChanges));
        table.row("MutRate:", formatShortReal(s.mutRate));
        // InstrRate, AddrRate, DataRate, SwapRate, InsertRate and DeleteRate were already
        // multiplied by mutRate when read. The page therefore shows the effective rates: InstrRate
        // 0.1 read under a mutRate of 0.5 appears as 0.05.
        table.row("InstrRate:", formatShortReal(s.instrRate));
        table.row("AddrRate:", formatShortReal(s.addrRate));
        table.row("DataRate:", formatShortReal(s.dataRate));
        table.row("SwapRate:", formatShortReal(s.swapRate));
        table.row("InsertRate:", formatShortReal(s.insertRate));
        table.row("DeleteRate:", formatShortReal(s.deleteRate));
        table.row("DupLine:", formatShortReal(s.dupLine));
        table.row("IncDec:", formatShortReal(s.incDec));
        table.row("BigNum:", formatShortReal(s.bigNum));
        if (s.mutByProb != 0) table.row("dat:", formatSigned(s.datWeight));
    }
    table.lines.push_back("</tbody></table>");
    return table.lines;
}

// The extra columns of the hill table shown with these settings, in order: heading and meaning.
struct ExtraColumn {
    const char* heading;
    const char* meaning;
};
// Heading and caption both take their columns from here. The cells in hillTableLines repeat the
// same conditions in the same order, so a new column has to be added in both places.
std::vector<ExtraColumn> extraColumns(const Settings& s) {
    std::vector<ExtraColumn> columns;
    if (s.showExtra == 0) return columns;
    columns.push_back({"Org", "the strategy that began its line of descent"});
    if (s.mutation != 0) columns.push_back({"Gen", "its soup generation"});
    if (s.enableBench != 0) columns.push_back({"Bench", "its bench score"});
    return columns;
}

// The line under the hill table that says what its columns are: a caption drawn below it, as
// wide as the table. Its Score is the round robin's, which is easily taken for the bench score.
std::string hillColumnsCaption(const Settings& s) {
    std::string text =
        "#: hill place. %W, %L, %T: wins, losses and ties in this round robin, in percent of the rounds each "
        "warrior fought. Score: points (3 a win, 1 a tie) per 100 of those rounds against the hill, not the "
        "bench score. %: Score in percent of place 1's.";
    // Explains just the columns that are on show, so the caption cannot describe one missing from
    // the table.
    for (const ExtraColumn& column : extraColumns(s)) {
        text += std::string(" ") + column.heading + ": " + column.meaning + ".";
    }
    return "<caption class=\"hill-columns\" style=\"caption-side: bottom; text-align: left; font-size: smaller\">" +
           text + "</caption>";
}

std::vector<std::string> hillTableLines(const StatusPageInput& input) {
    const Settings& s = *input.settings;
    const Hill& hill = *input.hill;
    std::vector<std::string> lines;
    // 11 is the eight fixed columns plus the three possible extra ones.
    lines.push_back("<table align=left cols=11 border=1 cellpadding=3><tbody align=right>");
    std::string heading =
        "<tr bgcolor=#AAAAAA><th>#</th><th>%W</th><th>%L</th><th>%T</th><th>Name</th>"
        "<th>Author</th><th>Score</th><th>%</th>";
    for (const ExtraColumn& column : extraColumns(s)) heading += std::string("<th>") + column.heading + "</th>";
    lines.push_back(heading + "</tr>");

    // Rounds one warrior fights in a full round robin: with hill size 20 and 100 hill rounds, 19 *
    // 100 = 1900, so 950 wins show as 50%. Computing in double avoids integer overflow, and a
    // result of 0 ends as dashes in the cells.
    const double rounds = (static_cast<double>(s.hillSize) - 1.0) * s.hillRounds;
    // The reference for the last fixed column: a score of 120 against 160 at place 1 gives 75. If
    // place 1 has score 0, its own cell is 0/0 and shows a dash.
    const double topScore = hill.place(1).score;
    for (int p = 1; p <= s.hillSize; ++p) {
        const HillEntry& entry = hill.place(p);
        // The newcomer's row is highlighted by name, so residents that share that name are all
        // highlighted.
        std::string line = entry.residentName == input.newWarriorName ? "<tr bgcolor=#FFFF00><td>" : "<tr ><td>";
        line += formatFixed2(p) + "</td><td>" + fixedCell(entry.wins * 100.0 / rounds) + "</td><td>" +
                fixedCell(entry.losses * 100.0 / rounds) + "</td><td>" + fixedCell(entry.ties * 100.0 / rounds) +
                "</td>";
        const std::string name = escapeHtml(entry.residentName);
        // The last place shows its name without a link; with hill size 20, places 1 to 19 are
        // linked. The file name is percent-encoded for the address, while the visible name is
        // HTML-escaped.
        if (p < s.hillSize) {
            line += "<td><a href=\"" + percentEncodePath(entry.fileName) + "\">" + name + "</a></td>";
        } else {
            line += "<td>" + name + "</td>";
        }
        line += "<td>" + escapeHtml(entry.residentAuthor) + "</td><td>" +
                fixedCell(entry.score / static_cast<double>(input.scoreDivisor)) + "</td><td>" +
                fixedCell(entry.score * 100.0 / topScore);
        if (s.showExtra != 0) {
            line += "</td><td>" + escapeHtml((entry.origin + "???").substr(0, 3));
            if (s.mutation != 0) line += "</td><td>" + formatPlain(entry.generation);
            if (s.enableBench != 0) line += "</td><td>" + fixedCell(entry.benchScore);
        }
        // The last cell is still open here, because each extra column first closes the one before
        // it. This closes whichever cell came last.
        lines.push_back(line + "</td></tr>");
    }
    lines.push_back(hillColumnsCaption(s));
    lines.push_back("</tbody></table>");
    return lines;
}

std::vector<std::string> statusPageLines(const StatusPageInput& input) {
    // Only the templates may come from another directory; without a templateDir they are taken
    // from "files" under the working directory.
    const std::string files = pathInWorkDir(input.templateDir.empty() ? input.workDir : input.templateDir, "files");
    std::vector<std::string> lines = templateLines(joinPath(files, "header.ini"));
    // The picture is shown by the footer, below tables that can be taller than a screen.
    lines.push_back(progressLinkLine);
    for (std::string& line : parameterTableLines(input)) lines.push_back(std::move(line));
    for (std::string& line : hillTableLines(input)) lines.push_back(std::move(line));
    writeSoupPanels(input, lines);
    lines.push_back(progressAnchorLine);
    for (std::string& line : templateLines(joinPath(files, "footer.ini"))) lines.push_back(std::move(line));
    return lines;
}

void writeStatusPage(const StatusPageInput& input) {
    const std::string scratch = pathInWorkDir(input.workDir, pageScratchName);
    // The copy is made only when the scratch file was written, so a failed write leaves the
    // earlier index.htm in place. The scratch file is deleted either way.
    if (writeLines(scratch, statusPageLines(input))) copyFile(scratch, pathInWorkDir(input.workDir, pageFileName));
    deleteFile(scratch);
}

}  // namespace tessaro
