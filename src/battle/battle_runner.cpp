// The process runner and the parallel execution of independent simulator runs.
// The runner's pool takes the next command from a shared counter; results land at the command's index.
#include "battle/battle_runner.h"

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
    runner.pool().run(commands.size(), parallelWidth(width),
                      [&](std::size_t i) { lines[i] = runner.firstLine(commands[i]); });
    return lines;
}

}  // namespace tessaro
