// The optional stages of a run at their fixed points in the driver: soup creation and loading,
// the soup stage, re-insertion, benchmark, species archive, soup seeding, status page and soup
// saving, and the opening and closing of the progress log.
#pragma once

#include <string>

#include "soup/soup_battle.h"

namespace tessaro {

struct Evolver;

// Start of the run, before the first hill cycle: create the soup, then load it.
void soupCreationStage(Evolver& evolver);
void soupLoadingStage(Evolver& evolver);

// The soup stage of an evolution cycle, after its strategy is chosen and before the recipe: when
// the cycle takes a soup step, its battles and a mutated soup warrior in the candidate buffer.
SoupStepResult soupStage(Evolver& evolver);

// After the candidate's test battle, before the first stop point.
void reinsertionStage(Evolver& evolver);

// After ranking: the newcomer's bench score when it survived and enableBench is on, else 0.
float benchmarkStage(Evolver& evolver, bool survived, const std::string& newWarriorFile);

// Before the progress log is opened, when the top score is confirmed (ConfirmTop): the confirmed
// score of topscore.red, a file from before confirmed now.
void topScoreConfirmationStage(Evolver& evolver);

// After the newcomer's record: a copy into species when it survived and hillSave is on.
void speciesArchiveStage(Evolver& evolver, bool survived, const std::string& newWarriorFile);

// After the species archive: the candidate into a random soup cell when the newcomer survived.
void soupSeedingStage(Evolver& evolver, bool survived);

// After warrior.ini has been rewritten and before the statistics are cleared.
void statusPageStage(Evolver& evolver, const std::string& newWarriorName);

// After q has been seen, before "Evolution is stopped".
void soupSavingStage(Evolver& evolver);

// The run's progress.csv: read before the first hill cycle, and the minute still being gathered
// written when the run stops.
void openProgressStage(Evolver& evolver);
void closeProgressStage(Evolver& evolver);

}  // namespace tessaro
