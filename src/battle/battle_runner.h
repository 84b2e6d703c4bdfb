// The interface of the runners that carry out one simulator run and return the first line it prints
// (and what went wrong, if anything), the process runner, and the parallel execution of independent
// runs on the runner's worker pool.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/run_failures.h"
#include "platform/process_runner.h"
#include "platform/worker_pool.h"

namespace tessaro {

// A file of a fight whose bytes the caller has just written and still holds: name as it stands in
// the arguments.
struct KnownFile {
    std::string_view name;
    std::string_view bytes;
};
using KnownFiles = std::span<const KnownFile>;

// What one simulator run gave.
struct RunOutput {
    // The first output line without its line end; empty when nothing was printed.
    std::string firstLine;
    // Empty when the simulator ran and ended well; otherwise what went wrong, in a few words
    // ("exited with status 3: cannot open bot3.red").
    std::string failure;
};

class BattleRunner {
public:
    // The runner's worker pool serves every parallel task of the run: fights and rounds.
    explicit BattleRunner(std::shared_ptr<WorkerPool> pool = nullptr)
        : pool_(pool ? std::move(pool) : std::make_shared<WorkerPool>()) {}
    virtual ~BattleRunner() = default;
    // Runs one simulator command: arguments[0] is the program, the rest are its arguments. Returns
    // the first output line and what went wrong, if anything (a runner that cannot tell reports
    // nothing wrong). The known files hold the bytes the caller has just written to them; a runner
    // that can take them from memory does, the others read the files, which hold the same bytes.
    // Safe to call from several threads.
    virtual RunOutput run(const std::vector<std::string>& arguments, KnownFiles known = {}) = 0;

    WorkerPool& pool() { return *pool_; }
    // Rounds of one fight played at once where the simulator allows it (1: one after another).
    void setRoundWidth(int width) { roundWidth_ = width < 1 ? 1 : width; }
    int roundWidth() const { return roundWidth_; }

    // The failed runs of the current hill cycle (runBattle and runBattles note them here).
    RunFailures& failures() { return failures_; }

private:
    std::shared_ptr<WorkerPool> pool_;
    std::atomic<int> roundWidth_{1};
    RunFailures failures_;
};

// True when the first token of a simulator's first output line starts with a number: a result,
// which then counts whatever the simulator's exit status.
bool holdsResult(const std::string& firstLine);

// Starts the program as a child process (no command interpreter) inside the working directory.
// A run past the time limit is ended with its process group and prints nothing. A run that exits
// with a status other than 0 but printed a result first is no failure; one ended by a signal is.
class ProcessRunner : public BattleRunner {
public:
    explicit ProcessRunner(std::string workDir = ".",
                           std::chrono::milliseconds timeLimit = defaultProcessTimeLimit)
        : workDir_(std::move(workDir)), timeLimit_(timeLimit) {}
    // Reads every file from disk, known or not.
    RunOutput run(const std::vector<std::string>& arguments, KnownFiles known = {}) override;

private:
    std::string workDir_;
    std::chrono::milliseconds timeLimit_;
};

// Runs every command line on the runner's pool, at most width at a time (width < 1: one per core),
// and returns their outputs in the order of the commands.
std::vector<RunOutput> runOutputs(BattleRunner& runner, const std::vector<std::vector<std::string>>& commands,
                                  int width);

// The line of a simulator's error messages that tells what went wrong, at most 300 characters:
// the first line beginning with "Error", else the first line that is not blank, joined to the
// line after it when that one is indented (the message's text); blanks around each dropped.
std::string firstMessageLine(const std::string& errorOutput);

// What went wrong with a process run, in words; empty when it started, ended in time with exit
// status 0 and was not killed.
std::string processFailure(const ProcessRun& run, std::chrono::milliseconds timeLimit);

// The width of parallel fights for a setting: 0 or less means one per core.
int parallelWidth(int threadsSetting);

}  // namespace tessaro
