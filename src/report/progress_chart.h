// The picture progress.svg: the top score and each minute's best bench score over time on a
// score axis fitted to them, a mark at every new top score and the top warrior named, drawn as a
// self-contained SVG of bounded size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "report/progress_log.h"

namespace tessaro {

inline constexpr const char* progressSvgName = "progress.svg";

// At most this many points per line are drawn; longer runs are thinned evenly.
inline constexpr std::size_t maxChartPoints = 2000;

// The top-score warrior's file as the picture names it.
struct TopWarriorFile {
    std::string fileName;  // as written on the picture: topscore.red
    std::string name;      // its ";name" line; empty when it has none or is missing
    std::optional<float> benchScore;         // its ";benchscore" value, cut to six characters
    std::optional<std::int64_t> writtenAt;  // when the file was last written (replaced at a new top score)
    std::optional<float> confirmedScore;     // its confirmed score, when the run confirms its top score
};

// Reads the name, bench score and write time of the top-score warrior's file at path, the name
// and score by the picture's rules (warriorNameOf, chartBenchScoreOf).
TopWarriorFile readTopWarriorFile(const std::string& path);

// The SVG text of the rows (in time order) with the top warrior's line; without rows, the axes
// and a note.
std::string progressSvg(const std::vector<ProgressRow>& rows, const TopWarriorFile& top = {});

// Replaces the picture at path atomically. Failures are silent.
void writeProgressSvg(const std::string& path, const std::vector<ProgressRow>& rows, const TopWarriorFile& top = {});

// One line of a picture with several: its label and its top scores over time, as (time, score)
// points in time order; the line steps from each score to the next.
struct ScoreLine {
    std::string label;
    std::vector<std::pair<std::int64_t, float>> points;
};

// The SVG text of a picture with one top-score step line per entry, each in its own colour and
// named in a legend; the same axes as progressSvg. Without points, the axes and a note.
std::string scoreLinesSvg(const std::string& title, const std::vector<ScoreLine>& lines);

}  // namespace tessaro
