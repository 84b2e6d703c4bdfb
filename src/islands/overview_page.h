// The run's overview in the working directory, written by island 1 from the islands' reports:
// index.htm in the style of the status page's header template, with a row per island, the run's
// best benchmarked warrior as topscore.red, and progress.svg with a top-score line per island.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "islands/island_messages.h"

namespace tessaro {

// What island 1 knows of one island: its latest report (without points and warrior), every
// point so far, and the text and score of its best benchmarked warrior.
struct OverviewIsland {
    IslandReport last;
    std::vector<ProgressPoint> progress;
    std::optional<std::string> topWarrior;
    float topWarriorScore = 0.0f;
};

// Takes a report in: the latest state replaces the one before, points are added, a warrior sent
// along replaces the one kept.
void mergeReport(OverviewIsland& island, IslandReport report);

// The directory of island n inside the working directory: island-n.
std::string islandDirectoryName(int island);

// The style of the status page: the <style> elements and <link> lines of the header template at
// headerPath (files/header.ini), read token by token as the status page reads it; none when the
// template is missing or has none.
std::vector<std::string> templateStyleLines(const std::string& headerPath);

// The lines of index.htm, with style (templateStyleLines) in its head. machine is island 1's: the
// islands there get links to their pages, their hill place 1 and their topscore.red; islands is
// the number of islands of the run. Hill place 1 and the warrior with the top score are named
// apart: the top score's warrior is the one in its topscore.red, often another.
std::vector<std::string> overviewPageLines(const std::map<int, OverviewIsland>& islands, const std::string& machine,
                                           int islandCount, const std::vector<std::string>& style = {});

// The island whose benchmarked warrior scored best (the lower number on a tie); none before a benchmark.
std::optional<int> bestBenchedIsland(const std::map<int, OverviewIsland>& islands);

// Writes index.htm, progress.svg and (after a first benchmark) topscore.red in dir, each replaced
// atomically. The page takes its style from templateDir/files/header.ini (dir's files/ when
// templateDir is empty). Failures are silent, as for an island's own page.
void writeOverview(const std::string& dir, const std::map<int, OverviewIsland>& islands, const std::string& machine,
                   int islandCount, const std::string& templateDir = {});

}  // namespace tessaro
