// Starting a program directly from an argument vector and reading the first line it prints.
// No command interpreter is involved, so no character of any argument is interpreted.
#pragma once

#include <chrono>
#include <cstddef>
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
    // The start of what it printed on its standard error (at most errorOutputLimit bytes).
    std::string errorOutput;
    // The waitpid status of a finished program.
    int exitStatus = 0;
    int startError = 0;
};

inline constexpr std::size_t errorOutputLimit = 4096;

// Runs arguments[0] (looked up on PATH when it holds no slash) with the whole vector as its
// arguments, in a process group of its own, with standard input from /dev/null, and reads the
// first line of its standard output and the start of its standard error. Output after that is
// read and dropped (up to a megabyte, then the pipes are closed), so a child that prints a second
// line is not ended by a broken pipe. The child runs in workDir ("." keeps ours) and is always
// waited for. A child still running after timeLimit is killed with its whole process group.
// While it runs, its group is listed for killChildGroups (child_groups.h). Safe to call from
// several threads at once.
ProcessRun runProcess(const std::vector<std::string>& arguments, const std::string& workDir = ".",
                      std::chrono::milliseconds timeLimit = defaultProcessTimeLimit);

// True when runProcess could start the program: a path (it holds a slash, taken inside workDir
// when relative) names an executable ordinary file, or a bare name finds one on PATH.
bool programCanBeStarted(const std::string& program, const std::string& workDir = ".");

}  // namespace tessaro
