// The tessaro-mars command line: options and outputs of the reference simulator,
// as a function over an argument vector and output streams (used by main and in-process).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace mars {

// Runs the command `tessaro-mars args...` (args exclude the program name),
// printing results on `out` and messages on `err`. Returns the exit status:
// 0 on success, 2 for bad options, 3 for unreadable or faulty warriors.
// Keeps no state; safe to call from many threads at once.
int runMarsCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Largest warrior file read, in bytes.
inline constexpr long long kMaxWarriorFileBytes = 4ll * 1024 * 1024;

}  // namespace mars
