// The runners that carry out one simulator run and return the first line it prints:
// a child process, or our own simulator called in-process when the command names it.
#pragma once

#include <memory>
#include <mutex>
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

// Starts the program as a child process (no command interpreter).
class ProcessRunner : public BattleRunner {
public:
    std::string firstLine(const std::vector<std::string>& arguments) override;
};

// Runs tessaro-mars in-process with the same arguments.
class EmbeddedRunner : public BattleRunner {
public:
    std::string firstLine(const std::vector<std::string>& arguments) override;

private:
    std::mutex errorLock_;  // keeps the messages of parallel runs apart on the error stream
};

// True when the program is our own simulator: "tessaro-mars" bare or as the last path component.
bool isEmbeddedSimulator(const std::string& program);

// The runner for a marsCommand: embedded when its program is tessaro-mars, otherwise a process.
std::unique_ptr<BattleRunner> makeBattleRunner(const std::string& marsCommand);

// Runs every command line, at most width at a time (width < 1: one per core), and returns their
// first lines in the order of the commands.
std::vector<std::string> runFirstLines(BattleRunner& runner, const std::vector<std::vector<std::string>>& commands,
                                       int width);

// The width of parallel fights for a setting: 0 or less means one per core.
int parallelWidth(int threadsSetting);

}  // namespace tessaro
