// The overview page and its picture: one table row per island, the best benchmarked warrior of
// the run, and the islands' top scores over time.
#include "islands/overview_page.h"

#include "hill/hill_store.h"
#include "platform/files.h"
#include "report/html_text.h"
#include "report/progress_chart.h"
#include "text/number_format.h"

namespace tessaro {

namespace {

// A score with two decimals, without the blanks that right-align it in a table of text.
std::string scoreText(float score) {
    const std::string text = formatFixed3_2(score);
    return text.substr(text.find_first_not_of(' '));
}

}  // namespace

// Folds a report into what is known of its island. Progress points and the top warrior come only
// as changes, so they are moved into the island's own fields first; last then holds just the
// current state. A report without a warrior leaves the earlier one and its score in place.
void mergeReport(OverviewIsland& island, IslandReport report) {
    for (const ProgressPoint& point : report.progress) island.progress.push_back(point);
    report.progress.clear();
    if (report.topWarrior) {
        island.topWarrior = std::move(report.topWarrior);
        // The score is kept beside the warrior it belongs to, as last.topScore is replaced with
        // every report.
        island.topWarriorScore = report.topScore;
        // A moved-from optional still counts as holding a value, so it is emptied before the
        // report is stored.
        report.topWarrior.reset();
    }
    island.last = std::move(report);
}

std::string islandDirectoryName(int island) { return "island-" + std::to_string(island); }

// The map runs in island order and only a strictly higher score replaces the best, so a tie goes
// to the lower number: 140.5, 151.2 and 151.2 for islands 1 to 3 give island 2. Without any
// warrior the result is empty.
std::optional<int> bestBenchedIsland(const std::map<int, OverviewIsland>& islands) {
    std::optional<int> best;
    float bestScore = 0.0f;
    for (const auto& [number, island] : islands) {
        if (!island.topWarrior) continue;
        // The test for an empty best lets the first warrior win whatever its score, even 0.
        if (!best || island.topWarriorScore > bestScore) {
            best = number;
            bestScore = island.topWarriorScore;
        }
    }
    return best;
}

std::vector<std::string> overviewPageLines(const std::map<int, OverviewIsland>& islands, const std::string& machine,
                                           int islandCount) {
    std::vector<std::string> lines;
    const std::string title = "Tessaro: " + std::to_string(islandCount) + " islands";
    lines.push_back("<!DOCTYPE html>");
    lines.push_back("<html><head><meta charset=\"utf-8\"><meta http-equiv=\"refresh\" content=\"60\">");
    lines.push_back("<title>" + title + "</title></head><body>");
    lines.push_back("<h1>" + title + "</h1>");
    lines.push_back("<table border=1 cellpadding=3><tbody align=right>");
    lines.push_back("<tr bgcolor=#AAAAAA><th>Island</th><th>Machine</th><th>Hill age</th><th>Evolution cycles</th>"
                    "<th>Admissions</th><th>Threads</th><th>Migrants fought</th><th>Migrants admitted</th><th>Top score</th>"
                    "<th>Best warrior</th><th>State</th></tr>");
    std::int64_t cycles = 0, admissions = 0, fought = 0, admitted = 0;
    // Counts through the island numbers instead of the map, so an island that has not reported
    // still gets a row.
    for (int number = 1; number <= islandCount; ++number) {
        const auto found = islands.find(number);
        const std::string directory = islandDirectoryName(number);
        if (found == islands.end()) {
            // One number cell and a span of 10 fill the 11 columns; a new column changes this
            // span, the header and the totals row.
            lines.push_back("<tr><td>" + std::to_string(number) + "</td><td colspan=10 align=left>no report yet</td></tr>");
            continue;
        }
        const IslandReport& report = found->second.last;
        // Links are relative to the page's directory, so only islands reporting this machine's
        // name get them; the others show plain text.
        const bool here = report.machine == machine;
        cycles += report.cycles;
        admissions += report.admissions;
        fought += report.migrantsFought;
        admitted += report.migrantsAdmitted;
        std::string row = "<tr><td>";
        row += here ? "<a href=\"" + directory + "/index.htm\">" + std::to_string(number) + "</a>" : std::to_string(number);
        row += "</td><td>" + escapeHtml(report.machine) + "</td><td>" + formatSigned(report.hillAge) + "</td><td>" +
               formatSigned(report.cycles) + "</td><td>" + formatSigned(report.admissions) + "</td><td>" +
               formatSigned(report.threads) + "</td><td>" + formatSigned(report.migrantsFought) + "</td><td>" +
               formatSigned(report.migrantsAdmitted) + "</td><td>" +
               (report.topScore > 0.0f ? scoreText(report.topScore) : std::string("-")) + "</td><td>";
        // Names come from other processes' reports, so they are escaped before they enter the
        // page.
        const std::string name = escapeHtml(report.bestName);
        row += here && !report.bestFile.empty()
                   ? "<a href=\"" + directory + "/" + percentEncodePath(report.bestFile) + "\">" + name + "</a>"
                   : name;
        row += "</td><td>";
        // The error is tested first, since a failed island may have stopped set as well.
        row += report.failed ? "stopped by an error" : report.stopped ? "stopped" : "running";
        lines.push_back(row + "</td></tr>");
    }
    // Totals cover only the islands that have reported. Hill ages, threads and scores are left
    // blank.
    lines.push_back("<tr><td>all</td><td></td><td></td><td>" + formatSigned(cycles) + "</td><td>" +
                    formatSigned(admissions) + "</td><td></td><td>" + formatSigned(fought) + "</td><td>" +
                    formatSigned(admitted) + "</td><td></td><td></td><td></td></tr>");
    lines.push_back("</tbody></table>");
    if (const std::optional<int> best = bestBenchedIsland(islands)) {
        const OverviewIsland& island = islands.at(*best);
        // The link and the picture below use fixed names, which must match the files that
        // writeOverview puts beside the page.
        lines.push_back("<p>Best benchmarked warrior of the run: <a href=\"topscore.red\">topscore.red</a>, from island " +
                        std::to_string(*best) + ", bench score " + scoreText(island.topWarriorScore) + ".</p>");
    } else {
        lines.push_back("<p>No warrior has been benchmarked yet.</p>");
    }
    lines.push_back("<p><img src=\"progress.svg\" alt=\"Top score of every island over time\"></p>");
    lines.push_back("</body></html>");
    return lines;
}

// Writes the page, the chart and the best warrior's file from one map, so all three show the same
// state of the run.
void writeOverview(const std::string& dir, const std::map<int, OverviewIsland>& islands, const std::string& machine,
                   int islandCount) {
    writeLines(joinPath(dir, "index.htm"), overviewPageLines(islands, machine, islandCount));
    std::vector<ScoreLine> lines;
    for (const auto& [number, island] : islands) {
        ScoreLine line{"island " + std::to_string(number), {}};
        // The points gathered over all reports are drawn, so each line covers the island's history
        // since its first report.
        for (const ProgressPoint& point : island.progress) line.points.emplace_back(point.time, point.topScore);
        lines.push_back(std::move(line));
    }
    replaceFile(joinPath(dir, progressSvgName), scoreLinesSvg("Top score of every island over time", lines));
    // The same choice as on the page, so the file holds the warrior named there. Before any
    // benchmark no file is written.
    if (const std::optional<int> best = bestBenchedIsland(islands)) {
        // The dereference relies on bestBenchedIsland returning only islands that have a top
        // warrior.
        replaceFile(joinPath(dir, topScoreFileName), *islands.at(*best).topWarrior);
    }
}

}  // namespace tessaro
