// The choice of a cycle's strategy: the take-over rule over the hill's origins and the weighted draw.
// Weights are summed in 64 bits so that large weights cannot overflow the draw.
#include "construct/strategy_choice.h"

#include <cmath>
#include <cstdint>

#include "construct/strategy_codes.h"

namespace tessaro {

// Decides which strategy a cycle builds. In weighted mode the hill's residents are counted by
// origin prefix, the weights are cut in place, and a cumulative draw picks from what is left. The
// cuts stay in the caller's array after the call.
void applyTakeOver(StrategyWeights& weights, int takeOver, int takePerc, int hillSize,
                   const std::vector<std::string>& residentOrigins) {
    if (takeOver != 1 && takeOver != 2) return;
    std::array<int, strategyCount> counts{};
    for (const std::string& origin : residentOrigins) {
        for (int s = 0; s < strategyCount; ++s) {
            if (origin.starts_with(originPrefix(s))) ++counts[s];
        }
    }
    // With hillSize 21 and takePerc 25 the limit is 5: rule 1 cuts a strategy at 6 residents but
    // not at 5, and rule 2 acts up to 4 papers.
    const double limit = (static_cast<double>(hillSize) - 1.0) * takePerc / 100.0;
    if (takeOver == 1) {
        for (int s = 0; s < strategyCount; ++s) {
            if (counts[s] > limit) weights[s] = 0;
        }
    } else if (counts[strategyPaper] < limit) {
        for (int s = 0; s < strategyCount; ++s) {
            if (s != strategyPaper) weights[s] = 0;
        }
    }
}

int drawWeightedStrategy(RandomSource& random, const StrategyWeights& weights) {
    std::int64_t total = 0;
    for (int w : weights) total += w;
    // Returns without using a random number, as when the take-over rule has zeroed every weight.
    if (total == 0) return strategyPure;
    const std::int64_t r = 1 + static_cast<std::int64_t>(std::floor(static_cast<double>(total) * random.uniform()));
    std::int64_t running = 0;
    // With weights 10, 0, 5, 0, 5 and r = 11 the running sums are 10, 10, 15, so scanner is
    // returned. A zero weight leaves the sum unchanged and is never picked here.
    for (int s = 0; s < strategyCount - 1; ++s) {
        running += weights[s];
        if (r <= running) return s;
    }
    return strategyStone;
}

int chooseStrategy(RandomSource& random, int hintMode, StrategyWeights& weights, int takeOver, int takePerc,
                   int hillSize, const std::vector<std::string>& residentOrigins) {
    if (hintMode == hint::weighted) {
        applyTakeOver(weights, takeOver, takePerc, hillSize, residentOrigins);
        return drawWeightedStrategy(random, weights);
    }
    if (hintMode == hint::paperOrScanner) {
        // Relies on scanner's code directly following paper's.
        return strategyPaper + static_cast<int>(std::floor(2.0 * random.uniform()));
    }
    return hintMode;
}

}  // namespace tessaro
