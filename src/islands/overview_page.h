// The run's overview in the working directory, written by island 1 from the islands' reports:
// index.htm with a row per island, the run's best benchmarked warrior as topscore.red, and
// progress.svg with a top-score line per island.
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

// The lines of index.htm. machine is island 1's: the islands there get links to their pages and
// their best warriors; islands is the number of islands of the run.
std::vector<std::string> overviewPageLines(const std::map<int, OverviewIsland>& islands, const std::string& machine,
                                           int islandCount);

// The island whose benchmarked warrior scored best (the lower number on a tie); none before a benchmark.
std::optional<int> bestBenchedIsland(const std::map<int, OverviewIsland>& islands);

// Writes index.htm, progress.svg and (after a first benchmark) topscore.red in dir, each replaced
// atomically. Failures are silent, as for an island's own page.
void writeOverview(const std::string& dir, const std::map<int, OverviewIsland>& islands, const std::string& machine,
                   int islandCount);

}  // namespace tessaro
