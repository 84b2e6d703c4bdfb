// The stage points of the run. The soup stages hand the soup operations the pieces of the run they
// work on; the benchmark, the species archive and the status page do nothing yet (bench score 0).
#include "app/cycle_stages.h"

#include "app/evolver.h"
#include "soup/reinsertion.h"
#include "soup/soup_battle.h"
#include "soup/soup_files.h"

namespace tessaro {

namespace {

SoupFilesContext soupFiles(Evolver& evolver) {
    return SoupFilesContext{evolver.settings, evolver.soup, evolver.random, evolver.console, evolver.workDir};
}

}  // namespace

void soupCreationStage(Evolver& evolver) { evolver.soup = createSoup(evolver.settings); }

void soupLoadingStage(Evolver& evolver) {
    SoupFilesContext context = soupFiles(evolver);
    loadSoup(context);
}

bool soupMutationStage(Evolver& evolver) {
    // A run that has not created its soup (or has no runner yet) has nothing to offer.
    if (evolver.soup.size() == 0 || !evolver.runner) return false;
    SoupBattleContext context{evolver.settings, evolver.soup,     evolver.candidate,           evolver.random,
                              *evolver.runner,  evolver.commands.soupCommand, evolver.workDir, evolver.run.evolutionCycles};
    return soupStep(context);
}

void reinsertionStage(Evolver& evolver) {
    ReinsertionContext context{evolver.settings, evolver.soup,    evolver.hill,          evolver.random,
                               evolver.console,  evolver.workDir, evolver.run.topScore, evolver.run.speciesNumber};
    reinsertWarrior(context);
}

float benchmarkStage(Evolver&, bool, const std::string&) { return 0.0f; }

void speciesArchiveStage(Evolver&, bool, const std::string&) {}

void soupSeedingStage(Evolver& evolver, bool survived) {
    if (survived) seedFromCandidate(evolver.settings, evolver.soup, evolver.candidate, evolver.random);
}

void statusPageStage(Evolver&, const std::string&) {}

void soupSavingStage(Evolver& evolver) {
    SoupFilesContext context = soupFiles(evolver);
    saveSoup(context);
}

}  // namespace tessaro
