// Running fights and reading their results from the simulator's first output line.
// Every fight goes through the same parsing path, whichever runner carried it out.
#include "battle/battle.h"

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
    result.losses = rounds - result.wins - result.ties;
    return result;
}

BattleJob makeBattleJob(const BattleCommand& command, int maxProcesses, std::optional<int> position,
                        const std::string& firstFile, const std::string& secondFile) {
    return {buildArguments(command.prefix, maxProcesses, position, firstFile, secondFile), command.rounds};
}

BattleResult runBattle(BattleRunner& runner, const BattleCommand& command, int maxProcesses,
                       std::optional<int> position, const std::string& firstFile, const std::string& secondFile) {
    const BattleJob job = makeBattleJob(command, maxProcesses, position, firstFile, secondFile);
    return parseScoreToken(runner.firstLine(job.arguments), job.rounds);
}

BattleResult runBattle(BattleRunner& runner, const BattleCommand& command, int maxProcesses,
                       std::optional<int> position, const std::string& firstFile, const std::string& secondFile,
                       const KnownFile& known) {
    const BattleJob job = makeBattleJob(command, maxProcesses, position, firstFile, secondFile);
    return parseScoreToken(runner.firstLineWithKnownFile(job.arguments, known), job.rounds);
}

std::vector<BattleResult> runBattles(BattleRunner& runner, const std::vector<BattleJob>& jobs, int width) {
    std::vector<std::vector<std::string>> commands;
    commands.reserve(jobs.size());
    for (const BattleJob& job : jobs) commands.push_back(job.arguments);
    const std::vector<std::string> lines = runFirstLines(runner, commands, width);
    std::vector<BattleResult> results;
    results.reserve(jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) results.push_back(parseScoreToken(lines[i], jobs[i].rounds));
    return results;
}

}  // namespace tessaro
