// The soup stage point of the candidate builder: where a mutated soup warrior may become the candidate.
// The soup step itself is not part of the build yet, so the stage tests its condition and offers nothing.
#include "construct/soup_stage.h"

#include "app/cycle_stages.h"
#include "app/evolver.h"

namespace tessaro {

bool soupStageOffersCandidate(Evolver& evolver) {
    if (evolver.settings.mutation == 0) return false;
    if (!(evolver.random.uniform() < evolver.settings.mutSelect)) return false;
    return soupStepStage(evolver);
}

}  // namespace tessaro
