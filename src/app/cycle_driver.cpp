// The cycle driver: hill cycles until the stop key (or until every simulator run has failed), each
// one evolution cycles until an admission, then the admission steps; the two stop points; the stop lines.
#include "app/cycle_driver.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "app/cycle_stages.h"
#include "app/island_stages.h"
#include "app/soup_checkpoint.h"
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

// How a hill cycle ended: on to the next, stopped by the key, a failed write, or every simulator
// run since the start failed.
enum class CycleEnd { Next, Stopped, WriteFailed, EveryRunFailed };

// False after printing that a file could not be written (with errno's words): the run stops
// there, so that what is on disk still describes a valid hill.
bool written(Evolver& evolver, bool ok, std::string_view file) {
    if (!ok) {
        const int failure = errno;
        evolver.console.writeError("Cannot write " + std::string(file) + ": " + std::strerror(failure) +
                                  "; the run stops");
    }
    return ok;
}

// Takes at most one pending key; only a lower-case q stops the run (a stop signal reads as q).
bool stopKeyPressed(Evolver& evolver) {
    const std::optional<char> key = evolver.console.pollKey();
    return key && *key == 'q';
}

bool startHillCycle(Evolver& evolver) {
    Settings& settings = evolver.settings;
    evolver.run.evolutionCycles = 0;
    if (!written(evolver, advanceSpeciesNumber(evolver.workDir, evolver.run), ageFileName)) return false;
    reloadSettings(evolver);
    drawStepSize(evolver);
    evolver.run.scoreDivisor =
        static_cast<float>((static_cast<double>(settings.hillSize) - 1.0) * settings.hillRounds / 100.0);
    evolver.commands = buildCommandPrefixes(settings);
    evolver.runner->setRoundWidth(parallelWidth(settings.threads));
    loadHill(evolver.hill, settings.hillSize, evolver.workDir, evolver.console);
    return true;
}

// One evolution cycle: build, write and fight a candidate. Returns its result; nothing when the
// candidate could not be written. A cycle that took in no migrant chooses its strategy, then
// offers the soup stage (whose battles count as evolution cycles too), then runs the recipe.
std::optional<BattleResult> runEvolutionCycle(Evolver& evolver) {
    const Settings& settings = evolver.settings;
    evolver.run.evolutionCycles += 1;
    if (!migrantStage(evolver)) {
        evolver.construction.strategy = chooseCycleStrategy(evolver);
        const SoupStepResult soup = soupStage(evolver);
        evolver.run.evolutionCycles += soup.battles;
        buildCandidate(evolver, soup.candidateReady);
    }
    if (!written(evolver, writeCandidateFile(evolver), candidateFileName)) return std::nullopt;
    HillEntry& bottom = evolver.hill.place(settings.hillSize);
    bottom.residentName = settings.warriorName + " " + formatPlain(evolver.run.speciesNumber);
    bottom.residentAuthor = settings.warriorAuthor;
    const int opponent = chooseOpponent(settings.kothCount, settings.hillSize, evolver.random);
    const int position = drawFixedPosition(simulatorParameters(settings), evolver.random);
    const std::string candidateFile(candidateFileName);
    const std::string& opponentFile = evolver.hill.place(opponent).fileName;
    const KnownFile candidateBytes{candidateFile, evolver.candidateFileBytes ? std::string_view(*evolver.candidateFileBytes)
                                                                             : std::string_view()};
    const BattleResult result =
        runBattle(*evolver.runner, evolver.commands.evoCommand, settings.maxProcesses, position, candidateFile,
                  opponentFile, std::span<const KnownFile>(&candidateBytes, evolver.candidateFileBytes ? 1 : 0));
    reinsertionStage(evolver);
    return result;
}

// The admission steps; false when a file could not be written (the run then stops at once).
bool admitNewcomer(Evolver& evolver) {
    Settings& settings = evolver.settings;
    RunState& run = evolver.run;
    Hill& hill = evolver.hill;
    evolver.console.writeLine("After " + formatSigned(run.evolutionCycles) + " evolution cycles species #" +
                              formatSigned(run.speciesNumber) + " will be benchmarked");
    // The replaced resident's file goes only after the new hill list is saved, so that a crash at any
    // moment leaves a list whose files all exist (and at most one unlisted warrior file).
    const std::string replacedFile = admitCandidate(hill, evolver.workDir, settings.warriorName, run.speciesNumber);
    run.totalEvolutionCycles += run.evolutionCycles;
    if (!written(evolver, saveTotalCycles(evolver.workDir, run), evoFileName)) return false;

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
    // A list that could not be saved leaves the old one, which still names the replaced file.
    if (!written(evolver, saveHillList(hill, evolver.workDir), hillListFileName)) return false;
    deleteReplacedWarrior(hill, evolver.workDir, replacedFile);
    statusPageStage(evolver, newWarriorName);
    islandAdmissionStage(evolver);
    soupCheckpointStage(evolver, SoupCheckpoint::Clock::now());
    resetHillStatistics(hill);
    return true;
}

CycleEnd endHillCycle(Evolver& evolver, CycleEnd end) {
    evolver.runner->failures().endHillCycle();
    return end;
}

// What a stop point decides: the stop key, else a run none of whose fights could be fought, else on.
std::optional<CycleEnd> stopPoint(Evolver& evolver) {
    if (stopKeyPressed(evolver)) return CycleEnd::Stopped;
    if (evolver.runner->failures().everyRunFailed()) return CycleEnd::EveryRunFailed;
    return std::nullopt;
}

// One hill cycle, up to one of its two stop points or a failed write.
CycleEnd runHillCycle(Evolver& evolver) {
    if (!startHillCycle(evolver)) return endHillCycle(evolver, CycleEnd::WriteFailed);
    while (true) {
        const std::optional<BattleResult> result = runEvolutionCycle(evolver);
        if (!result) return endHillCycle(evolver, CycleEnd::WriteFailed);
        if (const std::optional<CycleEnd> stop = stopPoint(evolver)) return endHillCycle(evolver, *stop);
        if (isAdmitted(*result, evolver.settings.threshold, evolver.settings.advance)) break;
    }
    if (!admitNewcomer(evolver)) return endHillCycle(evolver, CycleEnd::WriteFailed);
    return endHillCycle(evolver, stopPoint(evolver).value_or(CycleEnd::Next));
}

}  // namespace

bool runCycleDriver(Evolver& evolver) {
    if (!evolver.runner) evolver.runner = makeBattleRunner(evolver.settings.marsCommand, evolver.workDir);
    evolver.runner->failures().setConsole(&evolver.console);
    soupCreationStage(evolver);
    soupLoadingStage(evolver);
    topScoreConfirmationStage(evolver);
    openProgressStage(evolver);
    islandStartStage(evolver);
    CycleEnd end = CycleEnd::Next;
    while ((end = runHillCycle(evolver)) == CycleEnd::Next) {
    }
    // A run that could fight no fight says why, then stops as after q but without the key wait:
    // nobody may be watching, and the status says it failed.
    if (end == CycleEnd::EveryRunFailed) evolver.console.writeError(evolver.runner->failures().everyRunFailedMessage());
    closeProgressStage(evolver);
    soupSavingStage(evolver);
    islandStoppedStage(evolver, end != CycleEnd::Stopped);
    evolver.console.writeLine("Evolution is stopped");
    if (end == CycleEnd::EveryRunFailed) return false;
    evolver.console.writeLine("Press any key to exit");
    evolver.console.waitKey();
    return end == CycleEnd::Stopped;
}

}  // namespace tessaro
