// The stage points of the run. Each stage hands its operation the pieces of the run it works on:
// the soup's in soup/, the benchmark's, the species archive's and the status page's in report/.
#include "app/cycle_stages.h"

#include <ctime>

#include "app/evolver.h"
#include "platform/files.h"
#include "report/benchmark.h"
#include "report/progress_chart.h"
#include "report/newcomer_archive.h"
#include "report/status_page.h"
#include "soup/reinsertion.h"
#include "soup/soup_files.h"

namespace tessaro {

namespace {

// Connects the driver to the soup, benchmark and report code: a stage tests any switch it has,
// packs pieces of the Evolver into a context or input struct and makes the call. The stages meet
// through the Evolver. The progress log is opened first, takes notes from the benchmark stage, is
// drawn by the status page stage and is flushed at the end. run.confirmedTopScore is shared by the
// confirmation, benchmark and status page stages in the same way.
SoupFilesContext soupFiles(Evolver& evolver) {
    return SoupFilesContext{evolver.settings, evolver.soup, evolver.random, evolver.console, evolver.workDir};
}

}  // namespace

// Assigning replaces the whole soup, so this must come before soupLoadingStage or the loaded soup
// would be lost.
void soupCreationStage(Evolver& evolver) { evolver.soup = createSoup(evolver.settings); }

void soupLoadingStage(Evolver& evolver) {
    SoupFilesContext context = soupFiles(evolver);
    loadSoup(context);
}

SoupStepResult soupStage(Evolver& evolver) {
    // The choice comes before the checks on soup and runner, so any draw it takes from the run's
    // random source happens even when no step can follow.
    if (!soupStepChosen(evolver.settings, evolver.random)) return {};
    // A run that has not created its soup (or has no runner yet) has nothing to offer.
    if (evolver.soup.size() == 0 || !evolver.runner) return {};
    SoupBattleContext context{evolver.settings, evolver.soup,  evolver.candidate, evolver.random, *evolver.runner,
                              evolver.commands.soupCommand, evolver.workDir};
    return soupStep(context);
}

void reinsertionStage(Evolver& evolver) {
    ReinsertionContext context{evolver.settings, evolver.soup,    evolver.hill,          evolver.random,
                               evolver.console,  evolver.workDir, evolver.run.topScore, evolver.run.speciesNumber};
    reinsertWarrior(context);
}

namespace {

BenchSetup benchSetup(const Evolver& evolver) {
    const Settings& settings = evolver.settings;
    BenchSetup setup;
    setup.workDir = evolver.workDir;
    setup.benchDir = settings.benchDir;
    setup.benchDirLeaf = settings.benchDirLeaf;
    setup.masks = evolver.warriorMasks;
    setup.hillCommand = evolver.commands.hillCommand;
    setup.maxProcesses = settings.maxProcesses;
    setup.coreSize = settings.coreSize;
    setup.hillRounds = settings.hillRounds;
    setup.width = settings.threads;
    // With confirmTop off the confirmation keeps its default. Both users of this setup, a
    // newcomer's benchmark and the top warrior's confirmation, thus work from the same settings.
    if (settings.confirmTop != 0) setup.confirmation = confirmationFor(simulatorParameters(settings), settings.benchDirLeaf);
    return setup;
}

}  // namespace

float benchmarkStage(Evolver& evolver, bool survived, const std::string& newWarriorFile) {
    // Every admission passes this point, benchmarked or not.
    noteAdmission(evolver.progress);
    Settings& settings = evolver.settings;
    // A 0 here means no benchmark took place. Past this line the runner is dereferenced, so it
    // must already exist.
    if (!survived || settings.enableBench == 0) return 0.0f;
    const BenchSetup setup = benchSetup(evolver);
    const BenchNewcomer newcomer{newWarriorFile, evolver.candidate.origin, evolver.candidate.generation};
    const BenchOutcome outcome = benchmarkWarrior(newcomer, setup, settings.enableBench, evolver.run.topScore,
                                                  *evolver.runner, evolver.console, &evolver.run.confirmedTopScore);
    if (outcome.benchmarked) {
        // The log gets a top score only when the newcomer set one, and the confirmed score wins
        // over the bench score. With a bench score of 140 confirmed at 135, newTop is 135;
        // unconfirmed it is 140; without a new top it is empty.
        const std::optional<float> newTop =
            outcome.newTopScore ? std::optional<float>(outcome.confirmedScore.value_or(outcome.benchScore)) : std::nullopt;
        noteBenchmark(evolver.progress, static_cast<std::int64_t>(std::time(nullptr)), outcome.benchScore,
                      evolver.run.totalEvolutionCycles, newTop, evolver.candidate.origin);
    }
    // Callers get the plain bench score, even when a confirmed one went into the log.
    return outcome.benchScore;
}

void topScoreConfirmationStage(Evolver& evolver) {
    const Settings& settings = evolver.settings;
    // When either switch is off, confirmedTopScore keeps the value it had.
    if (settings.enableBench == 0 || settings.confirmTop == 0) return;
    evolver.run.confirmedTopScore = confirmTopWarrior(benchSetup(evolver), *evolver.runner, evolver.console);
}

void speciesArchiveStage(Evolver& evolver, bool survived, const std::string& newWarriorFile) {
    if (survived && evolver.settings.hillSave != 0) archiveSpecies(evolver.workDir, newWarriorFile);
}

void soupSeedingStage(Evolver& evolver, bool survived) {
    // This reads the candidate buffer, so it has to run before the next cycle builds over the
    // newcomer.
    if (survived) seedFromCandidate(evolver.settings, evolver.soup, evolver.candidate, evolver.random);
}

void statusPageStage(Evolver& evolver, const std::string& newWarriorName) {
    StatusPageInput input;
    input.settings = &evolver.settings;
    input.hill = &evolver.hill;
    input.newWarriorName = newWarriorName;
    input.speciesNumber = evolver.run.speciesNumber;
    input.totalEvolutionCycles = evolver.run.totalEvolutionCycles;
    input.scoreDivisor = evolver.run.scoreDivisor;
    input.topScore = evolver.run.topScore;
    input.soup = &evolver.soup;
    input.random = &evolver.random;
    input.workDir = evolver.workDir;
    // On an island the templates come from the run's directory, while the page's workDir is the
    // island's own.
    input.templateDir = evolver.settingsDir;
    writeStatusPage(input);
    TopWarriorFile top = readTopWarriorFile(pathInWorkDir(evolver.workDir, topScoreFileName));
    // The run's own confirmed score replaces whatever the file reader put in this field, so the
    // picture agrees with the run.
    top.confirmedScore = evolver.run.confirmedTopScore;
    writeProgressSvg(pathInWorkDir(evolver.workDir, progressSvgName), progressRowsForPicture(evolver.progress), top);
}

void soupSavingStage(Evolver& evolver) {
    SoupFilesContext context = soupFiles(evolver);
    saveSoup(context);
}

void openProgressStage(Evolver& evolver) {
    evolver.progress = openProgressLog(pathInWorkDir(evolver.workDir, progressCsvName), evolver.run.shownTopScore());
}

// Benchmarks of the minute still being gathered are held in memory until this flush.
void closeProgressStage(Evolver& evolver) { flushProgressLog(evolver.progress); }

}  // namespace tessaro
