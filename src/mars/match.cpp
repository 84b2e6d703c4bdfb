// A match between two loaded warriors: positions and orders from the seed series, P-space
// results between rounds; rounds of warriors without P-space may run on several cores.
#include "mars/match.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "mars/detail/positions.h"
#include "mars/detail/simulator.h"

namespace mars {

namespace {

// When the rounds of a fight are split. Rounds of warriors without P-space are independent, so
// with -j above 1 they may be played in lanes, each lane on a thread of its own. Calling in a
// lane costs the wake-up of a sleeping worker (about 30 microseconds measured on a shared
// machine, milliseconds when its core is busy with other work), which a short fight would only
// lose. So a fight is split by its cycle budget, cycles times rounds, the most work it can hold:
// one lane per kLaneCycles of it, at most -j lanes and one per round; a fight whose budget holds
// fewer than two lanes is played by the calling thread alone. kLaneCycles is about 90
// microseconds of the longest rounds (a nano round of 800 cycles, imp against imp, took 7.5
// microseconds), a few wake-ups' worth. Every round's start is drawn before any is played and
// the outcomes are counted in round order, so the totals are the same for any number of lanes.
constexpr long long kLaneCycles = 10000;
// The rounds whose starts are drawn at once, so that memory stays bounded for any round count.
constexpr int kBlockRounds = 1 << 16;

}  // namespace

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

namespace {

// Checks that the parameters and warriors can be run; empty text when they can.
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

}  // namespace

bool usesPSpace(const LoadedWarrior& warrior) {
    if (warrior.hasPin) return true;
    for (const Instruction& ins : warrior.code)
        if (ins.opcode == Opcode::LDP || ins.opcode == Opcode::STP) return true;
    return false;
}

namespace {

// Adds one round's outcome (winner index, or -1 for a tie) to the scores.
void countRound(MatchResult& result, int winner) {
    if (winner < 0) {
        for (auto& s : result.scores) ++s.ties;
    } else {
        ++result.scores[static_cast<std::size_t>(winner)].wins;
        ++result.scores[static_cast<std::size_t>(1 - winner)].losses;
    }
}

int playRound(Simulator& sim, const std::vector<LoadedWarrior>& warriors, const RoundStart& start,
              std::uint32_t cycles) {
    clearCore(sim);
    loadWarrior(sim, 0, warriors[0], 0);
    loadWarrior(sim, 1, warriors[1], start.secondPosition);
    return runTwoWarriorRound(sim, start.firstWarrior, cycles);
}

void runLanes(const MatchOptions& options, int lanes, const std::function<void(int)>& lane) {
    if (lanes <= 1) {
        lane(0);
        return;
    }
    if (options.laneRunner) {
        options.laneRunner(lanes, lane);
        return;
    }
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(lanes - 1));
    for (int l = 1; l < lanes; ++l) threads.emplace_back(lane, l);
    lane(0);
    for (std::thread& thread : threads) thread.join();
}

// Every match playing rounds in lanes gets a number of its own, so that a thread's simulator is
// set up once per match it plays rounds of, whichever lane the thread took.
std::atomic<std::uint64_t> matchSerial{0};

// The calling thread's simulator, set up for the given match: kept from match to match, so that
// a lane costs no allocation once its thread has played a match of the same size.
Simulator& laneSimulator(std::uint64_t match, const MatchParameters& params, const std::vector<LoadedWarrior>& warriors) {
    thread_local Simulator sim;
    thread_local std::uint64_t setUpFor = 0;
    if (setUpFor != match) {
        initSimulator(sim, params, warriors);
        setUpFor = match;
    }
    return sim;
}

// The lanes a block of rounds is split into (1: not split), by the rule at the top of this file.
int lanesFor(const MatchParameters& params, const MatchOptions& options, int block) {
    if (options.everyFightInLanes) return std::min(options.threads, block);
    const long long budget = static_cast<long long>(params.cycles) * block;
    return static_cast<int>(std::min<long long>({options.threads, block, budget / kLaneCycles}));
}

// Plays the rounds block by block: the starts of a block are drawn in order, the lanes take the
// next unplayed round of the block, and the outcomes are counted in round order afterwards.
void runRoundsInLanes(MatchResult& result, const std::vector<LoadedWarrior>& warriors, const MatchParameters& params,
                      const MatchOptions& options, PositionSequence& sequence) {
    const std::uint64_t match = ++matchSerial;
    std::vector<RoundStart> starts;
    std::vector<signed char> winners;
    const auto cycles = static_cast<std::uint32_t>(params.cycles);
    for (int done = 0; done < params.rounds;) {
        const int block = std::min(kBlockRounds, params.rounds - done);
        starts.resize(static_cast<std::size_t>(block));
        for (RoundStart& start : starts) start = nextRoundStart(sequence);
        winners.assign(static_cast<std::size_t>(block), 0);
        // The round counter sits in a cache line of its own: every lane takes it once per round.
        struct alignas(64) RoundCounter {
            std::atomic<int> value{0};
        } counter;
        std::atomic<int>& next = counter.value;
        runLanes(options, lanesFor(params, options, block), [&](int) {
            for (int round = next++; round < block; round = next++) {
                Simulator& sim = laneSimulator(match, params, warriors);
                winners[static_cast<std::size_t>(round)] = static_cast<signed char>(
                    playRound(sim, warriors, starts[static_cast<std::size_t>(round)], cycles));
            }
        });
        for (const signed char winner : winners) countRound(result, winner);
        done += block;
    }
}

}  // namespace

MatchResult runMatch(const std::vector<LoadedWarrior>& warriors, const MatchParameters& params,
                     const MatchOptions& options) {
    MatchResult result;
    result.error = checkMatch(warriors, params, options);
    if (!result.error.empty()) return result;
    result.ok = true;
    result.scores.assign(warriors.size(), WarriorScore{});

    PositionSequence sequence = makePositionSequence(params.coreSize, params.minDistance, options.permutate,
                                                     options.hasFixedPosition, options.fixedPosition,
                                                     options.clockSeed);
    if (options.threads > 1 && params.rounds > 1 && !usesPSpace(warriors[0]) && !usesPSpace(warriors[1])) {
        runRoundsInLanes(result, warriors, params, options, sequence);
        return result;
    }
    Simulator sim;
    initSimulator(sim, params, warriors);
    for (int round = 0; round < params.rounds; ++round) {
        countRound(result, playRound(sim, warriors, nextRoundStart(sequence), static_cast<std::uint32_t>(params.cycles)));
        recordRoundResults(sim);
    }
    return result;
}

}  // namespace mars
