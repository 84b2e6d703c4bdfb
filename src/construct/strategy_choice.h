// The choice of a cycle's strategy: the take-over rule over the hill's origins and the weighted draw.
// Hint modes 0 to 4 and 9 fix the strategy; 7 draws it by weight and 8 draws paper or scanner.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/random_source.h"

namespace tessaro {

using StrategyWeights = std::array<int, 5>;

// Rule 1 zeroes every strategy with more residents than L = (hillSize - 1) * takePerc / 100;
// rule 2 zeroes all but paper while fewer than L residents are papers. Other values do nothing.
// residentOrigins are the origins of hill places 1 to hillSize - 1.
void applyTakeOver(StrategyWeights& weights, int takeOver, int takePerc, int hillSize,
                   const std::vector<std::string>& residentOrigins);

// r = 1 + randInt(T) over the weights' sum T, taken in the order pure to stone; T = 0 gives pure.
int drawWeightedStrategy(RandomSource& random, const StrategyWeights& weights);

// The strategy of a cycle for the given hint mode: 7 and 8 draw, the others are their own code.
int chooseStrategy(RandomSource& random, int hintMode, StrategyWeights& weights, int takeOver, int takePerc,
                   int hillSize, const std::vector<std::string>& residentOrigins);

}  // namespace tessaro
