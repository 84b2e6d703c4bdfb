// Starting a program directly from an argument vector and reading the first line it prints.
// No command interpreter is involved, so no character of any argument is interpreted.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace tessaro {

// How long one simulator run may take before it is ended: far more than any sane fight needs,
// short enough that a hanging simulator cannot stall a run for days.
inline constexpr std::chrono::milliseconds defaultProcessTimeLimit = std::chrono::minutes(10);

struct ProcessRun {
    enum class Outcome {
        Finished,    // the program ran and ended by itself (exitStatus tells how)
        NotStarted,  // it could not be started (startError holds the errno)
        TimedOut,    // it ran past the time limit and was ended with its process group
    };
    Outcome outcome = Outcome::NotStarted;
    // The first line of its standard output without the line end; empty when nothing was printed.
    std::string firstLine;
    // The waitpid status of a finished program.
    int exitStatus = 0;
    int startError = 0;
};

// Runs arguments[0] (looked up on PATH when it holds no slash) with the whole vector as its
// arguments, in a process group of its own, with standard input from /dev/null, and reads the
// first line of its standard output. The child runs in workDir ("." keeps ours) and is always
// waited for. A child still running after timeLimit is killed with its whole process group.
// While it runs, its group is listed for killChildGroups (child_groups.h). Safe to call from
// several threads at once.
ProcessRun runProcess(const std::vector<std::string>& arguments, const std::string& workDir = ".",
                      std::chrono::milliseconds timeLimit = defaultProcessTimeLimit);

// runProcess's first line; empty when the program cannot be started, prints nothing or times out.
std::string runProcessFirstLine(const std::vector<std::string>& arguments, const std::string& workDir = ".",
                                std::chrono::milliseconds timeLimit = defaultProcessTimeLimit);

}  // namespace tessaro
