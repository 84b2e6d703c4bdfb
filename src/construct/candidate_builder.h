// The candidate builder: one complete candidate per evolution cycle, by strategy or from the soup.
// Fills every position, then sets the origin label and generation of a freshly built warrior.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "construct/construction_state.h"
#include "construct/soup_stage.h"
#include "platform/random_source.h"
#include "settings/settings.h"
#include "warrior/instruction.h"
#include "warrior/vocabulary.h"

namespace tessaro {

// Everything one build reads and writes.
struct CandidateBuildInput {
    Settings& settings;              // hint mode 7 lowers strategyWeights by the take-over rule
    Warrior& candidate;              // the buffer of evoLen instructions, with its cursor
    ConstructionState& construction; // the cycle's strategy is set here; the step size is read
    RandomSource& random;
    const FieldRanges& ranges;
    std::int32_t speciesNumber;      // the number in the origin label of a built warrior
    // The origins of hill places 1 to hillSize - 1; read in hint mode 7 only.
    std::vector<std::string> residentOrigins;
    // The soup step run at the soup stage point.
    SoupStep soupStep;
};

// Sets the cycle's strategy (drawn in hint modes 7 and 8, with the take-over rule over the
// resident origins in mode 7), offers the soup stage point, runs the strategy's recipe when the
// soup supplied nothing, and fills the rest with the filler.
void buildCandidate(CandidateBuildInput& input);

}  // namespace tessaro
