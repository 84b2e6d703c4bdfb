// The candidate builder: one complete candidate per evolution cycle, by strategy or from the soup.
// Steps run in a fixed order so that a seeded run draws the same numbers every time.
#include "construct/candidate_builder.h"

#include <string>

#include "construct/strategy_choice.h"
#include "construct/strategy_codes.h"
#include "construct/strategy_recipes.h"
#include "text/number_format.h"

namespace tessaro {

int chooseCycleStrategy(Settings& settings, RandomSource& random, const std::vector<std::string>& residentOrigins) {
    return chooseStrategy(random, settings.hintMode, settings.strategyWeights, settings.takeOver, settings.takePerc,
                          settings.hillSize, residentOrigins);
}

int buildCandidate(CandidateBuildInput& input, bool soupSupplied) {
    const Settings& settings = input.settings;
    Warrior& candidate = input.candidate;
    ConstructionState& state = input.construction;
    const int evoLen = candidate.length();

    // The first position the filler takes.
    int fillFrom = soupSupplied ? evoLen + 1 : 1;
    int built = 0;
    if (!soupSupplied && state.strategy >= strategyPure && state.strategy <= strategyStone) {
        BlockContext ctx{candidate, 1, state.stepSize, input.random, settings, input.ranges, evoLen, settings.coreSize};
        runRecipe(ctx, state.strategy);
        candidate.origin = std::string(originWord(state.strategy)) + formatPlain(input.speciesNumber);
        candidate.generation = 0;
        fillFrom = ctx.cursor;
        built = ctx.cursor - 1;
    }
    if (state.strategy == strategyOptimizer) fillFrom = evoLen;

    for (int position = fillFrom; position <= evoLen; ++position) candidate.at(position) = fillerInstruction;
    return built;
}

}  // namespace tessaro
