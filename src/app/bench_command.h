// The tessaro-bench command: scores warriors against a directory of bench warriors with the fight
// settings of a Tessaro.ini, as the run's benchmark does or over every start position and order.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

inline constexpr std::string_view benchCommandUsage =
    "usage: tessaro-bench [--settings FILE] [--all-positions] BENCH_DIR WARRIOR...\n"
    "\n"
    "Scores each WARRIOR against the warriors of BENCH_DIR (*.red, *.war, *.rc) with the fight\n"
    "settings of Tessaro.ini in the current directory (or FILE): the same fights and the same\n"
    "score as the run's benchmark, whose ;benchscore line it prints. With --all-positions every\n"
    "start position is played in both orders instead (tessaro-mars only). Prints a table of\n"
    "wins, ties, losses and points per 100 rounds for every bench warrior, the total last.\n";

// Runs `tessaro-bench args...` (args exclude the program name) in the current directory: the
// tables on out, messages on err. Exit status 0 when every fight ran, 2 for a bad command line,
// 1 for unreadable settings, a missing or empty bench directory, a warrior that cannot be
// fought (missing, unreadable or not assembling) or a failed simulator run.
int runBenchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tessaro
