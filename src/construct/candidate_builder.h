// The candidate builder: the cycle's strategy, and the candidate completed by that strategy's
// recipe unless the soup supplied it; then the origin label and generation of a built warrior.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "construct/construction_state.h"
#include "platform/random_source.h"
#include "settings/settings.h"
#include "warrior/instruction.h"
#include "warrior/vocabulary.h"

namespace tessaro {

// The strategy of this cycle for the settings' hint mode: drawn in the weighted mode (after the
// take-over rule over residentOrigins, the origins of hill places 1 to hillSize - 1, lowered
// settings.strategyWeights) and in the paper-or-scanner mode; the mode's own code otherwise.
int chooseCycleStrategy(Settings& settings, RandomSource& random, const std::vector<std::string>& residentOrigins);

// Everything one build reads and writes.
struct CandidateBuildInput {
    const Settings& settings;
    Warrior& candidate;              // the buffer of evoLen instructions
    ConstructionState& construction; // the cycle's strategy and the step size
    RandomSource& random;
    const FieldRanges& ranges;
    std::int32_t speciesNumber;      // the number in the origin label of a built warrior
};

// Completes the candidate of the cycle's strategy. Unless the soup supplied it, a strategy with
// a recipe (0 to 4) builds it and labels it, and the positions after what the recipe wrote become
// the filler (all of them for a strategy without a recipe). In optimizer mode the last position
// becomes the filler, whoever supplied the rest. Returns the number of lines the recipe wrote.
int buildCandidate(CandidateBuildInput& input, bool soupSupplied);

}  // namespace tessaro
