// The adapters from the run's Evolver to the narrow inputs of the lower layers.
// Each picks out the pieces a lower layer works on; none of them adds behaviour of its own.
#include "app/evolver_adapters.h"

#include <string>

#include "app/evolver.h"
#include "construct/step_size.h"
#include "hill/hill_store.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "settings/modes.h"
#include "warrior/candidate_file_writer.h"

namespace tessaro {

// Keeps the run's settings, step size, strategy and candidate current by calling lower-layer
// functions and storing what they return in the Evolver. Several adapters share a name with the
// function they call; the argument list picks the overload, so these calls are not recursion.
// Settings are re-read first in a hill cycle's work here, since the step size draw uses their core
// size.
void reloadSettings(Evolver& evolver) {
    // A settings file that cannot be read counts as empty text and takes the same path as any
    // other.
    const std::string text = readSettingsFile(evolver.settingsDir).text.value_or(std::string());
    for (const std::string& warning : evolver.settingsWarnings.newWarnings(text)) evolver.console.writeLine(warning);
    if (reloadSettingsText(evolver.settings, text)) evolver.console.writeLine(checkHillParametersMessage);
    // This must follow the re-read, which can set threads back to 0.
    applyCoreShare(evolver);
}

void applyCoreShare(Evolver& evolver) {
    // With threads 0 and a share of 4, threads becomes 4; a setting of 2 stays 2. A plain run has
    // share 0 and is left alone.
    if (evolver.settings.threads <= 0 && evolver.island.coreShare > 0) evolver.settings.threads = evolver.island.coreShare;
}

void drawStepSize(Evolver& evolver) {
    evolver.construction.stepSize = drawStepSize(evolver.random, evolver.settings.coreSize);
}

int chooseCycleStrategy(Evolver& evolver) {
    Settings& settings = evolver.settings;
    std::vector<std::string> residents;
    // Other hint modes pass an empty list.
    if (settings.hintMode == hint::weighted) residents = residentOrigins(evolver.hill);
    return chooseCycleStrategy(settings, evolver.random, residents);
}

int buildCandidate(Evolver& evolver, bool soupSupplied) {
    CandidateBuildInput input{evolver.settings, evolver.candidate, evolver.construction,
                              evolver.random,   evolver.ranges,    evolver.run.speciesNumber};
    return buildCandidate(input, soupSupplied);
}

bool writeCandidateFile(Evolver& evolver) {
    const LocalDateTime now = localDateTimeNow();
    const std::string stamp = formatClockTime(now) + " " + formatClockDate(now);
    // The result is stored even on failure, so bytes of an earlier candidate cannot be fought in
    // place of this one.
    evolver.candidateFileBytes = writeCandidateFile(CandidateFileInput{evolver.settings, evolver.run.speciesNumber,
                                                                       evolver.candidate, evolver.construction.strategy,
                                                                       stamp, evolver.optimizerConstants, evolver.random,
                                                                       evolver.workDir, evolver.settingsDir});
    return evolver.candidateFileBytes.has_value();
}

}  // namespace tessaro
