// One fight through the simulator: its result as seen from the first-named warrior, the reading of
// that result from the simulator's first output line, and batches of independent fights.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "battle/battle_command.h"

namespace tessaro {

class BattleRunner;
struct KnownFile;
struct RunOutput;

struct BattleResult {
    int wins = 0;
    int ties = 0;
    int losses = 0;  // rounds - wins - ties, never clamped
    bool operator==(const BattleResult&) const = default;
};

// Reads wins and ties from the first token of the simulator's first output line; losses are the rest
// of the rounds. No numbers (no output, a failed run, text first) means every round lost.
BattleResult parseScoreToken(const std::string& firstLine, int rounds);

// What went wrong with a run, in words: the runner's failure, or a first line whose first token
// holds no number; empty when the run gave a result.
std::string runFailure(const RunOutput& output);

// One fight to be run: the argument vector and the round count its prefix carries.
struct BattleJob {
    std::vector<std::string> arguments;
    int rounds = 0;
};

BattleJob makeBattleJob(const BattleCommand& command, int maxProcesses, std::optional<int> position,
                        const std::string& firstFile, const std::string& secondFile, Permute permute = Permute::No);

// Runs one fight and reads its result; the known files are those whose bytes the caller has just
// written and still holds (see BattleRunner::run). A failed run (runFailure) is noted in the
// runner's failures with its command line; it counts as every round lost.
BattleResult runBattle(BattleRunner& runner, const BattleCommand& command, int maxProcesses,
                       std::optional<int> position, const std::string& firstFile, const std::string& secondFile,
                       std::span<const KnownFile> known = {});

// Runs independent fights, up to width at once (width < 1: one per core); results in job order.
std::vector<BattleResult> runBattles(BattleRunner& runner, const std::vector<BattleJob>& jobs, int width);

}  // namespace tessaro
