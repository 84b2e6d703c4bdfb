// The stage points of the run. The soup, the benchmark, the species archive and the status page
// are not part of the program yet: until they are, their stages do nothing and the bench score is 0.
#include "app/cycle_stages.h"

#include "app/evolver.h"

namespace tessaro {

void soupCreationStage(Evolver&) {}

void soupLoadingStage(Evolver&) {}

bool soupMutationStage(Evolver&) { return false; }

void reinsertionStage(Evolver&) {}

float benchmarkStage(Evolver&, bool, const std::string&) { return 0.0f; }

void speciesArchiveStage(Evolver&, bool, const std::string&) {}

void soupSeedingStage(Evolver&, bool) {}

void statusPageStage(Evolver&, const std::string&) {}

void soupSavingStage(Evolver&) {}

}  // namespace tessaro
