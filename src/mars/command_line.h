// The tessaro-mars command line: options and outputs of the reference simulator,
// as a function over an argument vector and output streams (used by main and in-process).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "mars/assembler.h"
#include "mars/match.h"

namespace mars {

// What a caller that runs many matches in-process can lend the command line. Every member may be
// left unset: the files are then read and assembled afresh and the rounds use threads of their own.
struct CommandLineServices {
    // Reads and assembles one warrior file named on the command line, as readWarriorFile and
    // assembleWarrior would (messages of an unreadable file on err); nothing when it is unreadable.
    std::function<std::shared_ptr<const AssemblyResult>(const std::string& path, const MatchParameters& params,
                                                        std::ostream& err)>
        loadWarrior;
    // Rounds played at once when the command has no -j (0 or 1: one after another).
    int threads = 0;
    // Carries out parallel rounds (see MatchOptions::laneRunner).
    LaneRunner laneRunner;
    // The time in seconds that starts the position series of a command without -F; unset, the
    // clock's (a fixed time makes a whole run repeatable, for benchmarks).
    std::optional<std::int64_t> clockSeconds;
};

// Runs the command `tessaro-mars args...` (args exclude the program name),
// printing results on `out` and messages on `err`. Returns the exit status:
// 0 on success, 2 for bad options, 3 for unreadable or faulty warriors.
// Keeps no state; safe to call from many threads at once.
int runMarsCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runMarsCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       const CommandLineServices& services);

// The message tessaro-mars refuses these arguments with (the line it prints after its usage),
// from the checks made before any warrior file is read: option values and their ranges, the
// number of files, the warrior distance and the match limits. Empty when they would run.
std::string commandLineOptionsError(const std::vector<std::string>& args);

// Reads a warrior file for the command line: its bytes, or a message on err ("Unable to open file",
// too large, unreadable) and nothing.
std::optional<std::string> readWarriorFile(const std::string& path, std::ostream& err);

// Largest warrior file read, in bytes.
inline constexpr long long kMaxWarriorFileBytes = 4ll * 1024 * 1024;

}  // namespace mars
