// RunState: the run-wide counters that the cycle driver advances and other stages read.
// Restored in part from the state files at start-up.
#pragma once

#include <cstdint>
#include <optional>

#include "warrior/warrior_header.h"

namespace tessaro {

struct RunState {
    // Number of the current hill cycle (the hill age); suffix of candidate names and admitted files.
    std::int32_t speciesNumber = 0;
    // Evolution cycles of the current hill cycle: candidates tested plus soup battles.
    std::int32_t evolutionCycles = 0;
    // Running total of evolution cycles over all runs (evo.ini + 1 at start-up).
    std::int32_t totalEvolutionCycles = 0;
    // Best bench score seen plus 0.0001; 0 when none.
    float topScore = 0.0f;
    // The best bench score itself (topScore without the 0.0001); nothing when none was seen.
    std::optional<float> benchedTopScore() const { return benchScoreOfStoredTop(topScore); }
    // The confirmed score of topscore.red (its bench score over every start position, or the
    // standard sample of them) when ConfirmTop is on; nothing when it is off or there is none yet.
    std::optional<float> confirmedTopScore;
    // The top score as the run shows it (progress log, picture, island report): the confirmed
    // score when there is one, else the best bench score.
    std::optional<float> shownTopScore() const {
        return confirmedTopScore ? confirmedTopScore : benchedTopScore();
    }
    // (hillSize - 1) * hillRounds / 100, set at the start of every hill cycle.
    float scoreDivisor = 0.0f;
};

}  // namespace tessaro
