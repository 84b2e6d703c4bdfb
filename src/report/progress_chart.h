// The picture progress.svg: the top score and each minute's best bench score over time, drawn
// as a self-contained SVG of bounded size.
#pragma once

#include <string>
#include <vector>

#include "report/progress_log.h"

namespace tessaro {

inline constexpr const char* progressSvgName = "progress.svg";

// At most this many points per line are drawn; longer runs are thinned evenly.
inline constexpr std::size_t maxChartPoints = 2000;

// The SVG text of the rows (in time order); without rows, the axes and a note.
std::string progressSvg(const std::vector<ProgressRow>& rows);

// Replaces the picture at path atomically. Failures are silent.
void writeProgressSvg(const std::string& path, const std::vector<ProgressRow>& rows);

}  // namespace tessaro
