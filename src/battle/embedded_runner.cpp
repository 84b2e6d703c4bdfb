// The embedded runner and the runner choice: tessaro-mars, bare, with a path or quoted, runs in-process.
// The first line is cut from what the simulator would print, exactly as a child's output is read;
// assembled warriors come from the runner's cache, parallel rounds run on the runner's pool.
#include "battle/embedded_runner.h"

#include <iostream>
#include <sstream>

#include "battle/battle_command.h"
#include "mars/assembler.h"
#include "mars/command_line.h"
#include "platform/files.h"

namespace tessaro {

std::string EmbeddedRunner::firstLine(const std::vector<std::string>& arguments) {
    return run(arguments, nullptr);
}

std::string EmbeddedRunner::firstLineWithKnownFile(const std::vector<std::string>& arguments,
                                                   const KnownFile& known) {
    return run(arguments, &known);
}

std::string EmbeddedRunner::run(const std::vector<std::string>& arguments, const KnownFile* known) {
    if (arguments.empty()) return {};
    std::ostringstream out;
    std::ostringstream err;
    std::vector<std::string> options(arguments.begin() + 1, arguments.end());
    for (std::size_t i = options.size() >= 2 ? options.size() - 2 : 0; i < options.size(); ++i) {
        options[i] = pathInWorkDir(workDir_, options[i]);
    }
    const std::string knownPath = known ? pathInWorkDir(workDir_, std::string(known->name)) : std::string();
    mars::CommandLineServices services;
    services.loadWarrior = [&](const std::string& path, const mars::MatchParameters& params,
                               std::ostream& messages) -> std::shared_ptr<const mars::AssemblyResult> {
        if (known && path == knownPath)
            return std::make_shared<const mars::AssemblyResult>(mars::assembleWarrior(known->bytes, params));
        const std::optional<std::string> bytes = mars::readWarriorFile(path, messages);
        if (!bytes) return nullptr;
        return cache_.assemble(*bytes, params);
    };
    services.threads = roundWidth();
    services.laneRunner = [this](int lanes, const std::function<void(int)>& lane) {
        pool().run(static_cast<std::size_t>(lanes), lanes, [&](std::size_t i) { lane(static_cast<int>(i)); });
    };
    try {
        mars::runMarsCommandLine(options, out, err, services);
    } catch (...) {
        return {};  // a simulator that fails counts as printing nothing
    }
    // A child process would share our error stream; keep the simulator's messages visible the same way.
    const std::string messages = err.str();
    if (!messages.empty()) {
        const std::lock_guard<std::mutex> guard(errorLock_);
        std::cerr << messages << std::flush;
    }
    std::string line = out.str();
    const std::size_t end = line.find('\n');
    if (end != std::string::npos) line.resize(end);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

bool isEmbeddedSimulator(const std::string& program) {
    const std::size_t slash = program.find_last_of('/');
    const std::string leaf = slash == std::string::npos ? program : program.substr(slash + 1);
    return leaf == "tessaro-mars";
}

std::unique_ptr<BattleRunner> makeBattleRunner(const std::string& marsCommand, const std::string& workDir) {
    const std::vector<std::string> words = splitCommandText(marsCommand);
    if (!words.empty() && isEmbeddedSimulator(words.front())) return std::make_unique<EmbeddedRunner>(workDir);
    return std::make_unique<ProcessRunner>(workDir);
}

}  // namespace tessaro
