// Running fights and reading their results from the simulator's first output line.
// Every fight goes through the same parsing path, whichever runner carried it out.
#include "battle/battle.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "battle/battle_runner.h"
#include "text/number_reader.h"
#include "text/token_reader.h"

namespace tessaro {

BattleResult parseScoreToken(const std::string& firstLine, int rounds) {
    TokenReader reader(firstLine);
    std::string token = reader.readToken();
    token += ' ';
    const std::size_t blank = token.find(' ');
    BattleResult result;
    result.wins = readInt32(std::string_view(token).substr(0, blank));
    result.ties = readInt32(std::string_view(token).substr(blank + 1));
    // Computed wide: a simulator may print numbers up to the ends of the 32-bit range, and the
    // difference then saturates instead of overflowing.
    const std::int64_t losses = static_cast<std::int64_t>(rounds) - result.wins - result.ties;
    result.losses = static_cast<int>(std::clamp<std::int64_t>(losses, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
    return result;
}

BattleJob makeBattleJob(const BattleCommand& command, int maxProcesses, std::optional<int> position,
                        const std::string& firstFile, const std::string& secondFile, Permute permute) {
    return {buildArguments(command.prefix, maxProcesses, position, firstFile, secondFile, permute), command.rounds};
}

std::string runFailure(const RunOutput& output) {
    if (!output.failure.empty()) return output.failure;
    if (holdsResult(output.firstLine)) return {};
    if (output.firstLine.empty()) return "printed no result";
    return "printed no result but \"" + output.firstLine.substr(0, 200) + "\"";
}

namespace {

// The run's result; a failed run is noted with its command line, as the simulator would be started.
BattleResult resultOf(BattleRunner& runner, const BattleJob& job, const RunOutput& output) {
    const std::string failure = runFailure(output);
    if (!failure.empty()) {
        std::string commandLine;
        for (const std::string& argument : job.arguments) commandLine += (commandLine.empty() ? "" : " ") + argument;
        runner.failures().record(commandLine, failure);
    } else {
        runner.failures().recordSuccess();
    }
    return parseScoreToken(output.firstLine, job.rounds);
}

}  // namespace

BattleResult runBattle(BattleRunner& runner, const BattleCommand& command, int maxProcesses,
                       std::optional<int> position, const std::string& firstFile, const std::string& secondFile,
                       std::span<const KnownFile> known) {
    const BattleJob job = makeBattleJob(command, maxProcesses, position, firstFile, secondFile);
    return resultOf(runner, job, runner.run(job.arguments, known));
}

std::vector<BattleResult> runBattles(BattleRunner& runner, const std::vector<BattleJob>& jobs, int width) {
    std::vector<std::vector<std::string>> commands;
    commands.reserve(jobs.size());
    for (const BattleJob& job : jobs) commands.push_back(job.arguments);
    const std::vector<RunOutput> outputs = runOutputs(runner, commands, width);
    // Failures are noted in job order, whatever order the runs ended in.
    std::vector<BattleResult> results;
    results.reserve(jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) results.push_back(resultOf(runner, jobs[i], outputs[i]));
    return results;
}

}  // namespace tessaro
