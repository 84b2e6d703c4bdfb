// The embedded runner and the runner choice: tessaro-mars, bare, with a path or quoted, runs in-process.
// The first line is cut from what the simulator would print, exactly as a child's output is read;
// assembled warriors come from the runner's cache, parallel rounds run on the runner's pool.
#include "battle/embedded_runner.h"

#include <exception>
#include <sstream>

#include "battle/battle_command.h"
#include "mars/assembler.h"
#include "mars/command_line.h"
#include "platform/files.h"
#include "platform/process_runner.h"

namespace tessaro {

// Does the work of a child process within this call: options in, two string streams for its output
// and messages, then the first line cut out. An empty vector is turned away first, since the copy
// of the options skips the program name and would otherwise start past the end.
RunOutput EmbeddedRunner::run(const std::vector<std::string>& arguments, KnownFiles known) {
    if (arguments.empty()) return {{}, "no simulator command"};
    std::ostringstream out;
    std::ostringstream err;
    std::vector<std::string> options(arguments.begin() + 1, arguments.end());
    // Only the last two options are taken as files. With 14 options these are indexes 12 and 13;
    // with fewer than two the loop starts at 0 and cannot run below it.
    for (std::size_t i = options.size() >= 2 ? options.size() - 2 : 0; i < options.size(); ++i) {
        options[i] = pathInWorkDir(workDir_, options[i]);
    }
    std::vector<std::string> knownPaths;
    knownPaths.reserve(known.size());
    // The names pass through the same pathInWorkDir as the options, so that loadWarrior can match
    // them by plain string comparison.
    for (const KnownFile& file : known) knownPaths.push_back(pathInWorkDir(workDir_, std::string(file.name)));
    mars::CommandLineServices services;
    // Looks among the known files first and reads the disk only when no path matches; both ways
    // end in the cache. It holds references to locals of this call, so it must not be used after
    // run returns.
    services.loadWarrior = [&](const std::string& path, const mars::MatchParameters& params,
                               std::ostream& messages) -> std::shared_ptr<const mars::AssemblyResult> {
        for (std::size_t i = 0; i < known.size(); ++i)
            if (path == knownPaths[i]) return cache_.assemble(known[i].bytes, params);
        const std::optional<std::string> bytes = mars::readWarriorFile(path, messages);
        if (!bytes) return nullptr;
        return cache_.assemble(*bytes, params);
    };
    services.threads = roundWidth();
    services.clockSeconds = fixedClock_;
    services.laneRunner = [this](int lanes, const std::function<void(int)>& lane) {
        // The pool is given the lane count both as the number of tasks and as the width.
        pool().run(static_cast<std::size_t>(lanes), lanes, [&](std::size_t i) { lane(static_cast<int>(i)); });
    };
    RunOutput output;
    // Exceptions end here as a failure text, so one broken fight does not unwind into the caller.
    // The second handler takes those not derived from std::exception.
    try {
        const int status = mars::runMarsCommandLine(options, out, err, services);
        if (status != 0) {
            const std::string message = firstMessageLine(err.str());
            output.failure = "tessaro-mars refused the run with status " + std::to_string(status) +
                             (message.empty() ? std::string() : ": " + message);
        }
    } catch (const std::exception& exception) {
        output.failure = std::string("tessaro-mars failed inside: ") + exception.what();
    } catch (...) {
        output.failure = "tessaro-mars failed inside";
    }
    if (!output.failure.empty()) return output;  // counts as printing nothing
    std::string line = out.str();
    const std::size_t end = line.find('\n');
    if (end != std::string::npos) line.resize(end);
    // The carriage return can be seen at the back only after the cut at the line end: "5 3\r\n"
    // becomes "5 3\r", then "5 3".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    output.firstLine = std::move(line);
    return output;
}

// The last path component must match exactly: "bin/tessaro-mars" passes, "tessaro-mars-2" does
// not.
bool isEmbeddedSimulator(const std::string& program) {
    const std::size_t slash = program.find_last_of('/');
    const std::string leaf = slash == std::string::npos ? program : program.substr(slash + 1);
    return leaf == "tessaro-mars";
}

// Only the first word of marsCommand is checked; options after it play no part. The embedded test
// comes first, so tessaro-mars needs no file on disk.
std::string simulatorStartError(const std::string& marsCommand, const std::string& workDir) {
    const std::vector<std::string> words = splitCommandText(marsCommand);
    const std::string program = words.empty() ? std::string() : words.front();
    if (isEmbeddedSimulator(program) || programCanBeStarted(program, workDir)) return {};
    // A name with a slash is a path and is not searched for on the PATH, hence the two wordings.
    const std::string where = program.find('/') == std::string::npos ? "no such program on the PATH"
                                                                     : "no executable file of that name";
    return "The simulator " + (program.empty() ? std::string("(none)") : program) +
           " of the setting \"mars       :\" cannot be started: " + where +
           "; set 'mars       :' to tessaro-mars, which is built with this program";
}

// Splits and tests the command just as simulatorStartError does, so that check and choice agree. A
// command without words gets a ProcessRunner. No pool is passed on, so each runner made here
// creates its own.
std::unique_ptr<BattleRunner> makeBattleRunner(const std::string& marsCommand, const std::string& workDir) {
    const std::vector<std::string> words = splitCommandText(marsCommand);
    if (!words.empty() && isEmbeddedSimulator(words.front())) return std::make_unique<EmbeddedRunner>(workDir);
    return std::make_unique<ProcessRunner>(workDir);
}

}  // namespace tessaro
