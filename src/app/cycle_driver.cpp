// The cycle driver: hill cycles until the stop key, each one evolution cycles until an admission,
// then the admission steps; the two stop points; the stop lines.
#include "app/cycle_driver.h"

#include <string>

#include "app/cycle_stages.h"
#include "app/evolver.h"
#include "app/evolver_adapters.h"
#include "app/state_files.h"
#include "hill/admission.h"
#include "battle/battle.h"
#include "battle/embedded_runner.h"
#include "platform/console.h"
#include "text/number_format.h"
#include "hill/hill_store.h"
#include "warrior/candidate_file_writer.h"

namespace tessaro {

namespace {

// Takes at most one pending key; only a lower-case q stops the run (a stop signal reads as q).
bool stopKeyPressed(Evolver& evolver) {
    const std::optional<char> key = evolver.console.pollKey();
    return key && *key == 'q';
}

void startHillCycle(Evolver& evolver) {
    Settings& settings = evolver.settings;
    evolver.run.evolutionCycles = 0;
    advanceSpeciesNumber(evolver.workDir, evolver.run);
    reloadSettings(evolver);
    drawStepSize(evolver);
    evolver.run.scoreDivisor =
        static_cast<float>((static_cast<double>(settings.hillSize) - 1.0) * settings.hillRounds / 100.0);
    evolver.commands = buildCommandPrefixes(settings);
    evolver.runner->setRoundWidth(parallelWidth(settings.threads));
    loadHill(evolver.hill, settings.hillSize, evolver.workDir, evolver.console);
}

// One evolution cycle: build, write and fight a candidate. Returns its result.
BattleResult runEvolutionCycle(Evolver& evolver) {
    const Settings& settings = evolver.settings;
    evolver.run.evolutionCycles += 1;
    buildCandidate(evolver);
    writeCandidateFile(evolver);
    HillEntry& bottom = evolver.hill.place(settings.hillSize);
    bottom.residentName = settings.warriorName + " " + formatPlain(evolver.run.speciesNumber);
    bottom.residentAuthor = settings.warriorAuthor;
    const int opponent = chooseOpponent(settings.kothCount, settings.hillSize, evolver.random);
    const int position = drawFixedPosition(simulatorParameters(settings), evolver.random);
    const std::string candidateFile(candidateFileName);
    const std::string& opponentFile = evolver.hill.place(opponent).fileName;
    const BattleResult result =
        evolver.candidateFileBytes
            ? runBattle(*evolver.runner, evolver.commands.evoCommand, settings.maxProcesses, position, candidateFile,
                        opponentFile, KnownFile{candidateFile, *evolver.candidateFileBytes})
            : runBattle(*evolver.runner, evolver.commands.evoCommand, settings.maxProcesses, position, candidateFile,
                        opponentFile);
    reinsertionStage(evolver);
    return result;
}

void admitNewcomer(Evolver& evolver) {
    Settings& settings = evolver.settings;
    RunState& run = evolver.run;
    Hill& hill = evolver.hill;
    evolver.console.writeLine("After " + formatSigned(run.evolutionCycles) + " evolution cycles species #" +
                              formatSigned(run.speciesNumber) + " will be benchmarked");
    admitCandidate(hill, evolver.workDir, settings.warriorName, run.speciesNumber);
    run.totalEvolutionCycles += run.evolutionCycles;
    saveTotalCycles(evolver.workDir, run);

    RoundRobinSetup setup;
    setup.hillCommand = evolver.commands.hillCommand;
    setup.simulator = simulatorParameters(settings);
    setup.width = parallelWidth(settings.threads);
    playRoundRobin(hill, setup, *evolver.runner, evolver.random, evolver.console);

    const std::string newWarriorName = hill.place(hill.size).residentName;
    const std::string newWarriorFile = hill.place(hill.size).fileName;
    rankHill(hill, settings.hillFreeze);
    const bool survived = newcomerSurvived(hill, newWarriorFile);
    const float benchScore = benchmarkStage(evolver, survived, newWarriorFile);
    recordNewcomer(hill, newWarriorFile, evolver.candidate.origin, evolver.candidate.generation, benchScore);
    speciesArchiveStage(evolver, survived, newWarriorFile);
    soupSeedingStage(evolver, survived);
    saveHillList(hill, evolver.workDir);
    statusPageStage(evolver, newWarriorName);
    resetHillStatistics(hill);
}

// One hill cycle; false when the run stops at one of its two stop points.
bool runHillCycle(Evolver& evolver) {
    startHillCycle(evolver);
    while (true) {
        const BattleResult result = runEvolutionCycle(evolver);
        if (stopKeyPressed(evolver)) return false;
        if (isAdmitted(result, evolver.settings.threshold, evolver.settings.advance)) break;
    }
    admitNewcomer(evolver);
    return !stopKeyPressed(evolver);
}

}  // namespace

void runCycleDriver(Evolver& evolver) {
    if (!evolver.runner) evolver.runner = makeBattleRunner(evolver.settings.marsCommand, evolver.workDir);
    soupCreationStage(evolver);
    soupLoadingStage(evolver);
    openProgressStage(evolver);
    while (runHillCycle(evolver)) {
    }
    closeProgressStage(evolver);
    soupSavingStage(evolver);
    evolver.console.writeLine("Evolution is stopped");
    evolver.console.writeLine("Press any key to exit");
    evolver.console.waitKey();
}

}  // namespace tessaro
