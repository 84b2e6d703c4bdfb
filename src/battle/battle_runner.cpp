// The process runner and the parallel execution of independent simulator runs.
// Workers take the next command from a shared counter; results land at the command's index.
#include "battle/battle_runner.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/process_runner.h"

namespace tessaro {

std::string ProcessRunner::firstLine(const std::vector<std::string>& arguments) {
    return runProcessFirstLine(arguments, workDir_);
}

int parallelWidth(int threadsSetting) {
    if (threadsSetting > 0) return threadsSetting;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(cores) : 1;
}

std::vector<std::string> runFirstLines(BattleRunner& runner, const std::vector<std::vector<std::string>>& commands,
                                       int width) {
    std::vector<std::string> lines(commands.size());
    const std::size_t workers =
        std::min<std::size_t>(static_cast<std::size_t>(parallelWidth(width)), commands.size());
    if (workers <= 1) {
        for (std::size_t i = 0; i < commands.size(); ++i) lines[i] = runner.firstLine(commands[i]);
        return lines;
    }
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < commands.size(); i = next++) lines[i] = runner.firstLine(commands[i]);
    };
    std::vector<std::thread> threads;
    threads.reserve(workers - 1);
    for (std::size_t t = 1; t < workers; ++t) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();
    return lines;
}

}  // namespace tessaro
