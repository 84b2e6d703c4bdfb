// The soup stage point of the candidate builder: where a mutated soup warrior may become the candidate.
// It runs after the cycle's strategy is drawn and before any recipe.
#pragma once

#include <functional>

#include "platform/random_source.h"
#include "settings/settings.h"

namespace tessaro {

// The soup step handed to the builder by the run: true when it put a complete candidate (with
// its origin and generation) into the buffer. An empty step offers nothing.
using SoupStep = std::function<bool()>;

// Runs the soup step when mutation is on and a fresh draw u is below mutSelect. True when
// the step put a complete candidate into the buffer.
bool soupStageOffersCandidate(const Settings& settings, RandomSource& random, const SoupStep& soupStep);

}  // namespace tessaro
