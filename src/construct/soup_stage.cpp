// The soup stage point of the candidate builder: where a mutated soup warrior may become the candidate.
// The stage tests its condition here; what the soup offers is the step the run hands in.
#include "construct/soup_stage.h"

namespace tessaro {

bool soupStageOffersCandidate(const Settings& settings, RandomSource& random, const SoupStep& soupStep) {
    if (settings.mutation == 0) return false;
    if (!(random.uniform() < settings.mutSelect)) return false;
    return soupStep ? soupStep() : false;
}

}  // namespace tessaro
