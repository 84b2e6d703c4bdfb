// Running a match: loaded warriors fight the given number of rounds; per-warrior
// wins, ties and losses come back. Safe to call from many threads at once.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "mars/redcode.h"

namespace mars {

// Limits that keep a match's memory reasonable: core cells, and queue slots per
// warrior (the smaller of the process limit and cycles + 1).
inline constexpr long long kMaxCoreSize = 16ll * 1024 * 1024;
inline constexpr long long kMaxQueueSlots = 64ll * 1024 * 1024;

// Runs lane(0) ... lane(lanes - 1), possibly at the same time, and returns when all have returned.
using LaneRunner = std::function<void(int lanes, const std::function<void(int)>& lane)>;

struct MatchOptions {
    bool hasFixedPosition = false;  // -F: warrior 2's position in the first round
    int fixedPosition = 0;
    bool permutate = false;         // -P
    std::int64_t clockSeed = 1;     // start of the position series without -F
    // Rounds played at once when neither warrior uses P-space (-j); 1 plays them one after another.
    // Every round's position and order are drawn first, so the totals are the same for any value.
    int threads = 1;
    // Carries out the lanes of parallel rounds; unset, the match starts threads of its own.
    LaneRunner laneRunner;
    // Plays every fight of more than one round in lanes, however short (tests of identical totals);
    // otherwise a fight is split only when its rounds hold enough work (see match.cpp).
    bool everyFightInLanes = false;
};

struct WarriorScore {
    int wins = 0;
    int ties = 0;
    int losses = 0;
};

struct MatchResult {
    bool ok = false;
    std::string error;                // why the match could not run
    std::vector<WarriorScore> scores;  // one per warrior, in input order
};

// Checks that the parameters and options can be run: the limits the command
// line refuses with a message and runMatch refuses too. Empty text when they can.
std::string checkMatchSettings(const MatchParameters& params, const MatchOptions& options);

// True when the warrior has a PIN or an LDP or STP instruction: its rounds depend on the ones before.
bool usesPSpace(const LoadedWarrior& warrior);

MatchResult runMatch(const std::vector<LoadedWarrior>& warriors, const MatchParameters& params,
                     const MatchOptions& options);

}  // namespace mars
