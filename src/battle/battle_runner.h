// The interface of the runners that carry out one simulator run and return the first line it prints,
// the process runner, and the parallel execution of independent runs on the runner's worker pool.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/worker_pool.h"

namespace tessaro {

// A file of a fight whose bytes the caller has just written and still holds: name as it stands in
// the arguments.
struct KnownFile {
    std::string_view name;
    std::string_view bytes;
};

class BattleRunner {
public:
    // The runner's worker pool serves every parallel task of the run: fights and rounds.
    explicit BattleRunner(std::shared_ptr<WorkerPool> pool = nullptr)
        : pool_(pool ? std::move(pool) : std::make_shared<WorkerPool>()) {}
    virtual ~BattleRunner() = default;
    // arguments[0] is the program; the rest are its arguments. Returns the first output line
    // without its line end, empty when nothing was printed. Safe to call from several threads.
    virtual std::string firstLine(const std::vector<std::string>& arguments) = 0;
    // The same, for a fight one of whose files holds known bytes; a runner that can take them from
    // memory does, the others read the file (which holds the same bytes).
    virtual std::string firstLineWithKnownFile(const std::vector<std::string>& arguments, const KnownFile&) {
        return firstLine(arguments);
    }

    WorkerPool& pool() { return *pool_; }
    // Rounds of one fight played at once where the simulator allows it (1: one after another).
    void setRoundWidth(int width) { roundWidth_ = width < 1 ? 1 : width; }
    int roundWidth() const { return roundWidth_; }

private:
    std::shared_ptr<WorkerPool> pool_;
    std::atomic<int> roundWidth_{1};
};

// Starts the program as a child process (no command interpreter) inside the working directory.
class ProcessRunner : public BattleRunner {
public:
    explicit ProcessRunner(std::string workDir = ".") : workDir_(std::move(workDir)) {}
    std::string firstLine(const std::vector<std::string>& arguments) override;

private:
    std::string workDir_;
};

// Runs every command line on the runner's pool, at most width at a time (width < 1: one per core),
// and returns their first lines in the order of the commands.
std::vector<std::string> runFirstLines(BattleRunner& runner, const std::vector<std::vector<std::string>>& commands,
                                       int width);

// The width of parallel fights for a setting: 0 or less means one per core.
int parallelWidth(int threadsSetting);

}  // namespace tessaro
