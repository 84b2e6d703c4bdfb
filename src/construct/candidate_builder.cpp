// The candidate builder: one complete candidate per evolution cycle, by strategy or from the soup.
// Steps run in a fixed order so that a seeded run draws the same numbers every time.
#include "construct/candidate_builder.h"

#include <string>

#include "construct/strategy_choice.h"
#include "construct/strategy_codes.h"
#include "construct/strategy_recipes.h"
#include "text/number_format.h"

namespace tessaro {

void buildCandidate(CandidateBuildInput& input) {
    Settings& settings = input.settings;
    Warrior& candidate = input.candidate;
    ConstructionState& state = input.construction;
    const int evoLen = candidate.length();

    candidate.cursor = 1;
    if (settings.hintMode == 7) {
        state.strategy = chooseStrategy(input.random, 7, settings.strategyWeights, settings.takeOver,
                                        settings.takePerc, settings.hillSize, input.residentOrigins);
    } else {
        state.strategy = chooseStrategy(input.random, settings.hintMode, settings.strategyWeights,
                                        settings.takeOver, settings.takePerc, settings.hillSize, {});
    }

    if (soupStageOffersCandidate(settings, input.random, input.soupStep)) candidate.cursor = evoLen + 1;

    if (candidate.cursor == 1 && state.strategy >= strategyPure && state.strategy <= strategyStone) {
        BlockContext ctx{candidate, state.stepSize, input.random, settings, input.ranges, evoLen, settings.coreSize};
        runRecipe(ctx, state.strategy);
        candidate.origin = std::string(originWord(state.strategy)) + formatPlain(input.speciesNumber);
        candidate.generation = 0;
    }
    if (state.strategy == strategyOptimizer) candidate.cursor = evoLen;

    for (int position = candidate.cursor < 1 ? 1 : candidate.cursor; position <= evoLen; ++position) {
        candidate.at(position) = fillerInstruction;
    }
}

}  // namespace tessaro
