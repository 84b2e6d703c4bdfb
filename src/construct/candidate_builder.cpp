// The candidate builder: one complete candidate per evolution cycle, by strategy or from the soup.
// Steps run in a fixed order so that a seeded run draws the same numbers every time.
#include "construct/candidate_builder.h"

#include <string>
#include <vector>

#include "app/evolver.h"
#include "construct/soup_stage.h"
#include "construct/step_size.h"
#include "construct/strategy_choice.h"
#include "construct/strategy_codes.h"
#include "construct/strategy_recipes.h"
#include "hill/hill_store.h"
#include "text/number_format.h"
#include "warrior/vocabulary.h"

namespace tessaro {

namespace {

// The origins of hill places 1 to hillSize - 1 (place hillSize is the candidate's).
std::vector<std::string> residentOrigins(const Hill& hill, int hillSize) {
    std::vector<std::string> origins;
    for (int place = 1; place < hillSize && place <= Hill::kCapacity; ++place) {
        origins.push_back(hill.place(place).origin);
    }
    return origins;
}

}  // namespace

BlockContext blockContext(Evolver& evolver) {
    return BlockContext{evolver.candidate, evolver.construction.stepSize, evolver.random,
                        evolver.settings,  evolver.ranges,                evolver.candidate.length(),
                        evolver.settings.coreSize};
}

void drawStepSize(Evolver& evolver) {
    evolver.construction.stepSize = drawStepSize(evolver.random, evolver.settings.coreSize);
}

void buildCandidate(Evolver& evolver, const Hill& hill) {
    Settings& settings = evolver.settings;
    Warrior& candidate = evolver.candidate;
    ConstructionState& state = evolver.construction;
    const int evoLen = candidate.length();

    candidate.cursor = 1;
    if (settings.hintMode == 7) {
        state.strategy = chooseStrategy(evolver.random, 7, settings.strategyWeights, settings.takeOver,
                                        settings.takePerc, settings.hillSize,
                                        residentOrigins(hill, settings.hillSize));
    } else {
        state.strategy = chooseStrategy(evolver.random, settings.hintMode, settings.strategyWeights,
                                        settings.takeOver, settings.takePerc, settings.hillSize, {});
    }

    if (soupStageOffersCandidate(evolver)) candidate.cursor = evoLen + 1;

    if (candidate.cursor == 1 && state.strategy >= strategyPure && state.strategy <= strategyStone) {
        BlockContext ctx = blockContext(evolver);
        runRecipe(ctx, state.strategy);
        candidate.origin = std::string(originWord(state.strategy)) + formatPlain(evolver.run.speciesNumber);
        candidate.generation = 0;
    }
    if (state.strategy == strategyOptimizer) candidate.cursor = evoLen;

    for (int position = candidate.cursor < 1 ? 1 : candidate.cursor; position <= evoLen; ++position) {
        candidate.at(position) = fillerInstruction;
    }
}

}  // namespace tessaro
