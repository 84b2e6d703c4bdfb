// The adapters from the run's Evolver to the narrow inputs of the lower layers: the hill-cycle
// settings re-read, the step size draw, the cycle's strategy, the candidate build and the candidate file.
#pragma once

#include "construct/candidate_builder.h"

namespace tessaro {

struct Evolver;

// The hill-cycle re-read of the run's settings from its settings directory; prints a warning for
// each line that nearly matches a label and was not warned about before, then "Check hill
// parameters" once when a clamp fired.
void reloadSettings(Evolver& evolver);

// On an island, threads 0 (or less) becomes the island's share of its machine's cores.
void applyCoreShare(Evolver& evolver);

// Draws the run's step size anew (at the start of every hill cycle).
void drawStepSize(Evolver& evolver);

// The strategy of this evolution cycle, drawn over the origins of the run's hill in the weighted
// hint mode.
int chooseCycleStrategy(Evolver& evolver);

// Completes the run's candidate by the cycle's strategy (see the builder); soupSupplied when the
// soup stage left a complete candidate. Returns the number of lines the recipe wrote.
int buildCandidate(Evolver& evolver, bool soupSupplied);

// Writes the run's candidate as tmp.red in the working directory, with the cycle's strategy,
// stamped with the local time and date. False when the write failed.
bool writeCandidateFile(Evolver& evolver);

}  // namespace tessaro
