// The process and embedded runners, the choice between them and the parallel execution of
// independent simulator runs.
#include "hill/battle_runner.h"

#include <algorithm>
#include <atomic>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "hill/battle_command.h"
#include "mars/command_line.h"
#include "platform/process_runner.h"

namespace tessaro {

// Carries out simulator runs and hands back the first line of each. makeBattleRunner looks at the
// program word of the command and picks a child process or the in-process simulator; callers then
// see only the BattleRunner interface. runFirstLines spreads a list of commands over threads that
// share one runner, so firstLine must bear parallel calls.
std::string ProcessRunner::firstLine(const std::vector<std::string>& arguments) {
    return runProcessFirstLine(arguments);
}

std::string EmbeddedRunner::firstLine(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return {};
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string> options(arguments.begin() + 1, arguments.end());
    // Nothing may escape here: an exception leaving a thread started by runFirstLines would end
    // the program.
    try {
        mars::runMarsCommandLine(options, out, err);
    } catch (...) {
        return {};  // a simulator that fails counts as printing nothing
    }
    // A child process would share our error stream; keep the simulator's messages visible the same way.
    const std::string messages = err.str();
    if (!messages.empty()) {
        // The output streams are local to each call; only the shared error stream needs the lock.
        const std::lock_guard<std::mutex> guard(errorLock_);
        std::cerr << messages << std::flush;
    }
    std::string line = out.str();
    const std::size_t end = line.find('\n');
    // Without a line feed the whole output is the line; "a\r\nb" becomes "a".
    if (end != std::string::npos) line.resize(end);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

bool isEmbeddedSimulator(const std::string& program) {
    const std::size_t slash = program.find_last_of('/');
    const std::string leaf = slash == std::string::npos ? program : program.substr(slash + 1);
    // The name must match in full: "bin/tessaro-mars" is embedded, "tessaro-mars2" runs as a
    // process.
    return leaf == "tessaro-mars";
}

std::unique_ptr<BattleRunner> makeBattleRunner(const std::string& marsCommand) {
    const std::vector<std::string> words = splitCommandText(marsCommand);
    if (!words.empty() && isEmbeddedSimulator(words.front())) return std::make_unique<EmbeddedRunner>();
    return std::make_unique<ProcessRunner>();
}

int parallelWidth(int threadsSetting) {
    if (threadsSetting > 0) return threadsSetting;
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the number is unknown.
    return cores > 0 ? static_cast<int>(cores) : 1;
}

std::vector<std::string> runFirstLines(BattleRunner& runner, const std::vector<std::vector<std::string>>& commands,
                                       int width) {
    std::vector<std::string> lines(commands.size());
    // Width 8 with 3 commands gives 3 workers, two new threads and the caller; no commands give 0
    // and an empty result.
    const std::size_t workers =
        std::min<std::size_t>(static_cast<std::size_t>(parallelWidth(width)), commands.size());
    if (workers <= 1) {
        for (std::size_t i = 0; i < commands.size(); ++i) lines[i] = runner.firstLine(commands[i]);
        return lines;
    }
    // Each index is handed out once, so workers write to different elements of lines, which keeps
    // its size, and need no lock.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < commands.size(); i = next++) lines[i] = runner.firstLine(commands[i]);
    };
    std::vector<std::thread> threads;
    threads.reserve(workers - 1);
    for (std::size_t t = 1; t < workers; ++t) threads.emplace_back(work);
    work();
    // The threads use next, lines and commands by reference, so they must end before the return.
    for (std::thread& thread : threads) thread.join();
    return lines;
}

}  // namespace tessaro
