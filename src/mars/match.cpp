// A match between two loaded warriors: one simulator for all rounds, positions
// and orders from the seed series, P-space results between rounds.
#include "mars/match.h"

#include <algorithm>

#include "mars/detail/positions.h"
#include "mars/detail/simulator.h"

namespace mars {

std::string checkMatchSettings(const MatchParameters& params, const MatchOptions& options) {
    if (params.minDistance < 0 || params.coreSize + 1 - 2 * static_cast<long long>(params.minDistance) < 1)
        return "Core size is too small";
    if (options.hasFixedPosition && options.fixedPosition < params.minDistance)
        return "Position of warrior #2 cannot be smaller than warrior distance";
    if (std::min<long long>(params.maxProcesses, static_cast<long long>(params.cycles) + 1) > kMaxQueueSlots)
        return "Too many processes for the cycles given";
    if (params.coreSize < 2) return "core size must be at least 2";
    if (params.coreSize > kMaxCoreSize) return "core size too large";
    if (params.cycles < 1) return "cycles must be at least 1";
    if (params.maxProcesses < 1) return "processes must be at least 1";
    if (params.rounds < 0) return "rounds must not be negative";
    if (params.pspaceSize < 1) return "P-space size must be at least 1";
    return {};
}

std::string checkMatch(const std::vector<LoadedWarrior>& warriors, const MatchParameters& params,
                       const MatchOptions& options) {
    if (warriors.size() != 2) return "exactly two warriors are needed";
    if (std::string message = checkMatchSettings(params, options); !message.empty()) return message;
    for (const auto& w : warriors) {
        if (static_cast<long long>(w.code.size()) > params.coreSize) return "warrior larger than the core";
        for (const auto& ins : w.code) {
            if (static_cast<int>(ins.opcode) >= kOpcodeCount || static_cast<int>(ins.modifier) >= kModifierCount ||
                static_cast<int>(ins.aMode) >= kModeCount || static_cast<int>(ins.bMode) >= kModeCount ||
                ins.aValue < 0 || ins.aValue >= params.coreSize || ins.bValue < 0 || ins.bValue >= params.coreSize)
                return "warrior instruction out of range";
        }
    }
    return {};
}

MatchResult runMatch(const std::vector<LoadedWarrior>& warriors, const MatchParameters& params,
                     const MatchOptions& options) {
    MatchResult result;
    result.error = checkMatch(warriors, params, options);
    if (!result.error.empty()) return result;
    result.ok = true;
    result.scores.assign(warriors.size(), WarriorScore{});

    Simulator sim;
    initSimulator(sim, params, warriors);
    PositionSequence sequence = makePositionSequence(params.coreSize, params.minDistance, options.permutate,
                                                     options.hasFixedPosition, options.fixedPosition,
                                                     options.clockSeed);
    for (int round = 0; round < params.rounds; ++round) {
        const RoundStart start = nextRoundStart(sequence);
        clearCore(sim);
        loadWarrior(sim, 0, warriors[0], 0);
        loadWarrior(sim, 1, warriors[1], start.secondPosition);
        const int winner = runTwoWarriorRound(sim, start.firstWarrior, static_cast<std::uint32_t>(params.cycles));
        recordRoundResults(sim);
        if (winner < 0) {
            for (auto& s : result.scores) ++s.ties;
        } else {
            ++result.scores[static_cast<std::size_t>(winner)].wins;
            ++result.scores[static_cast<std::size_t>(1 - winner)].losses;
        }
    }
    return result;
}

}  // namespace mars
