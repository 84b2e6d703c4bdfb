// The overview page and its picture: one table row per island, the best benchmarked warrior of
// the run, and the islands' top scores over time.
#include "islands/overview_page.h"

#include <cctype>

#include "hill/hill_store.h"
#include "platform/files.h"
#include "report/html_text.h"
#include "report/progress_chart.h"
#include "report/status_page.h"
#include "text/number_format.h"
#include "warrior/warrior_header.h"

namespace tessaro {

namespace {

// A score with two decimals, without the blanks that right-align it in a table of text.
std::string scoreText(float score) {
    const std::string text = formatFixed3_2(score);
    return text.substr(text.find_first_not_of(' '));
}

// Whether a template line begins with the tag (after blanks, in any case).
bool beginsWithTag(const std::string& line, const std::string& tag) {
    // Only the line is lowered for the comparison, so the tag must be passed in lower case.
    const std::size_t first = line.find_first_not_of(" \t");
    // Compares the length left after the blanks, which keeps line[first + i] in range below: "
    // <STYLE>" has 9 characters, 7 of them after the blanks, enough for the 6 of "<style".
    if (first == std::string::npos || line.size() - first < tag.size()) return false;
    for (std::size_t i = 0; i < tag.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(line[first + i])) != tag[i]) return false;
    }
    return true;
}

// Finds the tag anywhere in the line, as a closing tag may follow other text; here too the tag
// must be in lower case.
bool holdsTag(const std::string& line, const std::string& tag) {
    std::string lower = line;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find(tag) != std::string::npos;
}

// A cell's text, as a link to target when there is one.
std::string linked(const std::string& text, const std::string& target) {
    // Neither argument is escaped here, so callers pass text and target already fit for HTML.
    return target.empty() ? text : "<a href=\"" + target + "\">" + text + "</a>";
}

}  // namespace

// A single pass with one flag: lines from an opening <style to its closing tag are kept whole, and
// outside such a block only lines that begin with <link. A block that is never closed keeps
// everything to the end of the template.
std::vector<std::string> templateStyleLines(const std::string& headerPath) {
    std::vector<std::string> style;
    bool inStyle = false;
    for (std::string& line : templateLines(headerPath)) {
        if (!inStyle && beginsWithTag(line, "<style")) inStyle = true;
        if (inStyle) {
            // Tested on the opening line as well, so a block written on one line opens and closes
            // at once; the line with the closing tag is still kept.
            inStyle = !holdsTag(line, "</style>");
            style.push_back(std::move(line));
        } else if (beginsWithTag(line, "<link")) {
            style.push_back(std::move(line));
        }
    }
    return style;
}

// Points and warrior are taken out before the rest of the report is moved into last, so that last
// holds neither and the history stays in one place.
void mergeReport(OverviewIsland& island, IslandReport report) {
    for (const ProgressPoint& point : report.progress) island.progress.push_back(point);
    report.progress.clear();
    // A report without a warrior leaves the kept text and its score alone. The two change only
    // together, so topWarriorScore belongs to the kept text even when last.topScore differs.
    if (report.topWarrior) {
        island.topWarrior = std::move(report.topWarrior);
        island.topWarriorScore = report.topScore;
        // Moving from an optional leaves it engaged with a moved-from string; the reset makes it
        // truly empty before it goes into last.
        report.topWarrior.reset();
    }
    island.last = std::move(report);
}

std::string islandDirectoryName(int island) { return "island-" + std::to_string(island); }

std::optional<int> bestBenchedIsland(const std::map<int, OverviewIsland>& islands) {
    std::optional<int> best;
    float bestScore = 0.0f;
    for (const auto& [number, island] : islands) {
        if (!island.topWarrior) continue;
        // The map runs in ascending island number and only a strictly higher score replaces the
        // choice: with 40, 55 and 55 for islands 1 to 3, island 2 wins. The first benchmarked
        // island is taken whatever its score.
        if (!best || island.topWarriorScore > bestScore) {
            best = number;
            bestScore = island.topWarriorScore;
        }
    }
    return best;
}

std::vector<std::string> overviewPageLines(const std::map<int, OverviewIsland>& islands, const std::string& machine,
                                           int islandCount, const std::vector<std::string>& style) {
    std::vector<std::string> lines;
    const std::string title = "Tessaro: " + std::to_string(islandCount) + " islands";
    lines.push_back("<!DOCTYPE html>");
    lines.push_back("<html><head><meta charset=\"utf-8\"><meta http-equiv=\"refresh\" content=\"60\">");
    lines.push_back("<title>" + title + "</title>");
    for (const std::string& line : style) lines.push_back(line);
    lines.push_back("</head><body>");
    lines.push_back("<h1>" + title + "</h1>");
    lines.push_back("<table border=1 cellpadding=3><tbody align=right>");
    lines.push_back("<tr bgcolor=#AAAAAA><th>Island</th><th>Machine</th><th>Hill age</th><th>Evolution cycles</th>"
                    "<th>Admissions</th><th>Threads</th><th>Migrants fought</th><th>Migrants admitted</th>"
                    "<th>Hill place 1</th><th>Top score</th><th>Warrior with the top score</th><th>State</th></tr>");
    std::int64_t cycles = 0, admissions = 0, fought = 0, admitted = 0;
    // Counts through the run's islands, not the map's entries, so an island that has not reported
    // still gets its row.
    for (int number = 1; number <= islandCount; ++number) {
        const auto found = islands.find(number);
        const std::string directory = islandDirectoryName(number);
        if (found == islands.end()) {
            // The header has 12 columns; the cell after the number spans the other 11. A change of
            // columns must also reach this span, the rows below and the totals row.
            lines.push_back("<tr><td>" + std::to_string(number) + "</td><td colspan=11 align=left>no report yet</td></tr>");
            continue;
        }
        const IslandReport& report = found->second.last;
        // Links are relative to island 1's working directory, so they are made only for islands
        // that report the same machine name; the others show plain text.
        const bool here = report.machine == machine;
        cycles += report.cycles;
        admissions += report.admissions;
        fought += report.migrantsFought;
        admitted += report.migrantsAdmitted;
        std::string row = "<tr><td>" + linked(std::to_string(number), here ? directory + "/index.htm" : "");
        row += "</td><td>" + escapeHtml(report.machine) + "</td><td>" + formatSigned(report.hillAge) + "</td><td>" +
               formatSigned(report.cycles) + "</td><td>" + formatSigned(report.admissions) + "</td><td>" +
               formatSigned(report.threads) + "</td><td>" + formatSigned(report.migrantsFought) + "</td><td>" +
               formatSigned(report.migrantsAdmitted) + "</td><td>";
        // The name is escaped as HTML text while the file name is encoded as a URL path, since
        // each lands in a different context.
        row += linked(escapeHtml(report.bestName),
                      here && !report.bestFile.empty() ? directory + "/" + percentEncodePath(report.bestFile) : "");
        // The score comes from the latest report, and zero or less shows as "-".
        row += "</td><td>" + (report.topScore > 0.0f ? scoreText(report.topScore) : std::string("-")) + "</td><td>";
        // Read from the merged state, because mergeReport empties the warrior in last. When the
        // text's header gives no name, the file name stands in as the link's text.
        if (const std::optional<std::string>& top = found->second.topWarrior) {
            const std::string name = warriorNameIn(*top);
            row += linked(name.empty() ? std::string(topScoreFileName) : escapeHtml(name),
                          here ? directory + "/" + topScoreFileName : "");
        } else {
            row += "-";
        }
        row += "</td><td>";
        // A failure is tested first, so an island that is both failed and stopped shows the error.
        row += report.failed ? "stopped by an error" : report.stopped ? "stopped" : "running";
        lines.push_back(row + "</td></tr>");
    }
    // The sums cover only the islands that have reported; columns where a sum has no meaning stay
    // empty.
    lines.push_back("<tr><td>all</td><td></td><td></td><td>" + formatSigned(cycles) + "</td><td>" +
                    formatSigned(admissions) + "</td><td></td><td>" + formatSigned(fought) + "</td><td>" +
                    formatSigned(admitted) + "</td><td></td><td></td><td></td><td></td></tr>");
    lines.push_back("</tbody></table>");
    if (const std::optional<int> best = bestBenchedIsland(islands)) {
        const OverviewIsland& island = islands.at(*best);
        // This name and progress.svg below are written out, while writeOverview saves under
        // topScoreFileName and progressSvgName; they must stay equal or the links break.
        lines.push_back("<p>Best benchmarked warrior of the run: <a href=\"topscore.red\">topscore.red</a>, from island " +
                        std::to_string(*best) + ", bench score " + scoreText(island.topWarriorScore) + ".</p>");
    } else {
        lines.push_back("<p>No warrior has been benchmarked yet.</p>");
    }
    lines.push_back("<p><img src=\"progress.svg\" alt=\"Top score of every island over time\"></p>");
    lines.push_back("</body></html>");
    return lines;
}

void writeOverview(const std::string& dir, const std::map<int, OverviewIsland>& islands, const std::string& machine,
                   int islandCount, const std::string& templateDir) {
    const std::string files = pathInWorkDir(templateDir.empty() ? dir : templateDir, "files");
    const std::vector<std::string> style = templateStyleLines(joinPath(files, "header.ini"));
    writeLines(joinPath(dir, pageFileName), overviewPageLines(islands, machine, islandCount, style));
    std::vector<ScoreLine> lines;
    // An island that has reported but has no points yet still gets its named line, with an empty
    // list of points.
    for (const auto& [number, island] : islands) {
        ScoreLine line{"island " + std::to_string(number), {}};
        for (const ProgressPoint& point : island.progress) line.points.emplace_back(point.time, point.topScore);
        lines.push_back(std::move(line));
    }
    replaceFile(joinPath(dir, progressSvgName), scoreLinesSvg("Top score of every island over time", lines));
    // Asks the same function with the same map as the page did, so the saved warrior is the one
    // the page names. Before a first benchmark the file is not touched.
    if (const std::optional<int> best = bestBenchedIsland(islands)) {
        replaceFile(joinPath(dir, topScoreFileName), *islands.at(*best).topWarrior);
    }
}

}  // namespace tessaro
