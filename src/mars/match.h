// Running a match: loaded warriors fight the given number of rounds; per-warrior
// wins, ties and losses come back. Safe to call from many threads at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mars/redcode.h"

namespace mars {

// Limits that keep a match's memory reasonable: core cells, and queue slots per
// warrior (the smaller of the process limit and cycles + 1).
inline constexpr long long kMaxCoreSize = 16ll * 1024 * 1024;
inline constexpr long long kMaxQueueSlots = 64ll * 1024 * 1024;

struct MatchOptions {
    bool hasFixedPosition = false;  // -F: warrior 2's position in the first round
    int fixedPosition = 0;
    bool permutate = false;         // -P
    std::int64_t clockSeed = 1;     // start of the position series without -F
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

// Checks that the parameters and warriors can be run; empty text when they can.
std::string checkMatch(const std::vector<LoadedWarrior>& warriors, const MatchParameters& params,
                       const MatchOptions& options);

MatchResult runMatch(const std::vector<LoadedWarrior>& warriors, const MatchParameters& params,
                     const MatchOptions& options);

}  // namespace mars
