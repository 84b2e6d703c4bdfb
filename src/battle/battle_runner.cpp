// The process runner with its failures in words, and the parallel execution of independent
// simulator runs: the runner's pool takes the next command from a shared counter; results land at
// the command's index.
#include "battle/battle_runner.h"

#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "platform/cores.h"
#include "platform/files.h"
#include "platform/process_runner.h"
#include "text/number_reader.h"
#include "text/token_reader.h"

namespace tessaro {

RunOutput ProcessRunner::run(const std::vector<std::string>& arguments, KnownFiles) {
    const ProcessRun process = runProcess(arguments, workDir_, timeLimit_);
    RunOutput output{process.firstLine, processFailure(process, timeLimit_)};
    // The result is the first output line, not the exit status: a simulator that ended by itself
    // and printed a result counts as a fight fought, whatever status it exits with.
    const bool exited = process.outcome == ProcessRun::Outcome::Finished && WIFEXITED(process.exitStatus);
    if (exited && holdsResult(output.firstLine)) output.failure.clear();
    return output;
}

bool holdsResult(const std::string& firstLine) {
    TokenReader reader(firstLine);
    const std::string token = reader.readToken();
    return hasLeadingNumber(token.substr(0, token.find(' ')));
}

std::string firstMessageLine(const std::string& errorOutput) {
    struct Line {
        std::string text;  // without the blanks around it
        bool indented;
    };
    std::vector<Line> lines;
    for (const std::string& line : splitLines(errorOutput)) {
        const std::size_t first = line.find_first_not_of(" \t\r");
        const std::size_t last = line.find_last_not_of(" \t\r");
        if (first != std::string::npos) lines.push_back({line.substr(first, last - first + 1), first > 0});
    }
    if (lines.empty()) return {};
    // An error rather than the warnings before it; what it says may stand indented on the next line.
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].text.rfind("Error", 0) == 0 || lines[i].text.rfind("error", 0) == 0) {
            chosen = i;
            break;
        }
    }
    std::string text = lines[chosen].text;
    if (chosen + 1 < lines.size() && lines[chosen + 1].indented) {
        text += (text.back() == ':' ? " " : ": ") + lines[chosen + 1].text;
    }
    if (text.size() > 300) text.resize(300);
    return text;
}

// The outcome is looked at first: exitStatus is decoded only for a run that finished. Status 0
// gives an empty result whatever the error output holds, so warnings alone are no failure.
std::string processFailure(const ProcessRun& run, std::chrono::milliseconds timeLimit) {
    switch (run.outcome) {
        case ProcessRun::Outcome::NotStarted:
            return std::string("cannot be started: ") + std::strerror(run.startError);
        case ProcessRun::Outcome::TimedOut:
            // Whole seconds, rounded down: a limit of 2500 ms reads as 2.
            return "ran past the time limit of " + std::to_string(timeLimit.count() / 1000) +
                   " seconds and was ended";
        case ProcessRun::Outcome::Finished:
            break;
    }
    std::string what;
    if (WIFSIGNALED(run.exitStatus)) {
        what = "ended by signal " + std::to_string(WTERMSIG(run.exitStatus));
    } else if (WIFEXITED(run.exitStatus) && WEXITSTATUS(run.exitStatus) != 0) {
        what = "exited with status " + std::to_string(WEXITSTATUS(run.exitStatus));
    } else {
        return {};
    }
    const std::string message = firstMessageLine(run.errorOutput);
    return message.empty() ? what : what + ": " + message;
}

int parallelWidth(int threadsSetting) {
    return threadsSetting > 0 ? threadsSetting : usableCores();
}

std::vector<RunOutput> runOutputs(BattleRunner& runner, const std::vector<std::vector<std::string>>& commands,
                                  int width) {
    // Sized before the tasks start, so that each one writes only its own element and the vector
    // never moves under them; no lock is needed for the results.
    std::vector<RunOutput> outputs(commands.size());
    runner.pool().run(commands.size(), parallelWidth(width),
                      [&](std::size_t i) { outputs[i] = runner.run(commands[i]); });
    return outputs;
}

}  // namespace tessaro
