// The soup stage point of the candidate builder: where a mutated soup warrior may become the candidate.
// It runs after the cycle's strategy is drawn and before any recipe.
#pragma once

namespace tessaro {

struct Evolver;

// Runs the soup step when mutation is on and a fresh draw u is below mutSelect. True when
// the soup put a complete candidate (with its origin and generation) into the buffer.
bool soupStageOffersCandidate(Evolver& evolver);

}  // namespace tessaro
