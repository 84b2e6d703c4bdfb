// The start-up sequence: messages, settings read and validated, state restored, hill list
// completed from the bot.red template, candidate buffer and value ranges made.
#include "app/startup.h"

#include <cerrno>
#include <cstring>

#include "app/evolver.h"
#include "app/state_files.h"
#include "battle/embedded_runner.h"
#include "app/evolver_adapters.h"
#include "battle/simulator_limits.h"
#include "platform/console.h"
#include "platform/files.h"

namespace tessaro {

std::vector<std::string> restoreState(Evolver& evolver) {
    if (evolver.settings.enableBench != 0) evolver.run.topScore = readTopScore(evolver.workDir);
    evolver.run.totalEvolutionCycles = readTotalEvolutionCycles(evolver.workDir);
    return readHillListNames(evolver.workDir);
}

bool startUp(Evolver& evolver) {
    evolver.console.writeLine(startMessage);
    evolver.console.writeLine(patienceMessage);

    std::vector<std::string> errors;
    const SettingsFile file = readSettingsFile(evolver.settingsDir);
    if (!file.text) {
        // Without settings every check would fail on the defaults: the one cause is said alone.
        errors.push_back(file.problem);
    } else {
        for (const std::string& warning : evolver.settingsWarnings.newWarnings(*file.text))
            evolver.console.writeLine(warning);
        errors = loadSettingsText(evolver.settings, *file.text, evolver.settingsDir, evolver.warriorMasks);
        for (std::string& limit : simulatorLimitErrors(evolver.settings, evolver.settingsDir))
            errors.push_back(std::move(limit));
        // A runner given beforehand (a test's) needs no program; otherwise marsCommand's must start.
        if (!evolver.runner) {
            const std::string simulator = simulatorStartError(evolver.settings.marsCommand, evolver.workDir);
            if (!simulator.empty()) errors.push_back(simulator);
        }
    }
    if (!errors.empty()) {
        for (const std::string& message : errors) evolver.console.writeError(message);
        evolver.console.writeLine(configurationErrorKeyMessage);
        evolver.console.waitKey();
        return false;
    }

    // The bench directory, when relative, is found where the settings are (the fights run in workDir).
    std::string& benchDir = evolver.settings.benchDir;
    if (evolver.settingsDir != evolver.workDir && !benchDir.empty() && benchDir.front() != '/') {
        benchDir = joinPath(evolver.settingsDir, benchDir);
    }
    applyCoreShare(evolver);
    evolver.candidate = Warrior(evolver.settings.evoLen);
    const std::vector<std::string> names = restoreState(evolver);
    // A list at least hillSize long is left as it is; only its first hillSize names are used.
    if (static_cast<std::int64_t>(names.size()) < evolver.settings.hillSize) {
        const std::string failed =
            bootstrapHillList(evolver.workDir, names, evolver.settings.hillSize, evolver.settingsDir);
        if (!failed.empty()) {
            const int failure = errno;
            evolver.console.writeError("Cannot write " + failed + ": " + std::strerror(failure));
            evolver.console.waitKey();
            return false;
        }
    }
    evolver.ranges = makeFieldRanges(evolver.settings);
    // The soup is created (and possibly loaded) after this, by the soup stages of the run.
    return true;
}

}  // namespace tessaro
