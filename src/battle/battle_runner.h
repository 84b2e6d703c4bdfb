// The interface of the runners that carry out one simulator run and return the first line it prints,
// the process runner, and the parallel execution of independent runs.
#pragma once

#include <string>
#include <vector>

namespace tessaro {

class BattleRunner {
public:
    virtual ~BattleRunner() = default;
    // arguments[0] is the program; the rest are its arguments. Returns the first output line
    // without its line end, empty when nothing was printed. Safe to call from several threads.
    virtual std::string firstLine(const std::vector<std::string>& arguments) = 0;
};

// Starts the program as a child process (no command interpreter) inside the working directory.
class ProcessRunner : public BattleRunner {
public:
    explicit ProcessRunner(std::string workDir = ".") : workDir_(std::move(workDir)) {}
    std::string firstLine(const std::vector<std::string>& arguments) override;

private:
    std::string workDir_;
};

// Runs every command line, at most width at a time (width < 1: one per core), and returns their
// first lines in the order of the commands.
std::vector<std::string> runFirstLines(BattleRunner& runner, const std::vector<std::vector<std::string>>& commands,
                                       int width);

// The width of parallel fights for a setting: 0 or less means one per core.
int parallelWidth(int threadsSetting);

}  // namespace tessaro
