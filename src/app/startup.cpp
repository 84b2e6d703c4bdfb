// The start-up sequence: messages, settings read and validated, state restored, hill list
// completed from the bot.red template, candidate buffer and value ranges made.
#include "app/startup.h"

#include <cerrno>
#include <cstring>

#include "app/evolver.h"
#include "app/run_directory.h"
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

namespace {

// An island's simulator named by a relative path ("./procmars") is the one beside Tessaro.ini,
// not one in the island's directory, where its fights run: the path is made to go through the
// settings directory. A name without a path is looked up on the PATH and stays as it is; so does
// a settings directory with a blank in it, which the command line could not carry unquoted.
void takeSimulatorFromSettingsDir(Evolver& evolver) {
    std::string& mars = evolver.settings.marsCommand;
    const std::size_t start = !mars.empty() && mars.front() == '"' ? 1 : 0;
    const std::size_t end = mars.find_first_of(start == 1 ? "\"" : " ", start);
    const std::string program = mars.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (program.empty() || program.front() == '/' || program.find('/') == std::string::npos) return;
    if (evolver.settingsDir.find(' ') != std::string::npos) return;
    mars.insert(start, evolver.settingsDir + "/");
}

}  // namespace

std::vector<std::string> settingsErrors(Evolver& evolver) {
    std::vector<std::string> errors;
    const SettingsFile file = readSettingsFile(evolver.settingsDir);
    if (!file.text) {
        // Without settings every check would fail on the defaults: the one cause is said alone.
        errors.push_back(file.problem);
        return errors;
    }
    for (const std::string& warning : evolver.settingsWarnings.newWarnings(*file.text))
        evolver.console.writeLine(warning);
    errors = loadSettingsText(evolver.settings, *file.text, evolver.settingsDir, evolver.warriorMasks);
    if (evolver.settingsDir != evolver.workDir) takeSimulatorFromSettingsDir(evolver);
    for (std::string& limit : simulatorLimitErrors(evolver.settings, evolver.settingsDir))
        errors.push_back(std::move(limit));
    // A runner given beforehand (a test's) needs no program; otherwise marsCommand's must start.
    if (!evolver.runner) {
        const std::string simulator = simulatorStartError(evolver.settings.marsCommand, evolver.workDir);
        if (!simulator.empty()) errors.push_back(simulator);
    }
    return errors;
}

void endOnConfigurationErrors(Console& console, const std::vector<std::string>& errors) {
    for (const std::string& message : errors) console.writeError(message);
    console.writeLine(configurationErrorKeyMessage);
    console.waitKey();
}

bool startUp(Evolver& evolver) {
    evolver.console.writeLine(startMessage);
    evolver.console.writeLine(patienceMessage);
    for (const std::string& line : evolver.island.startLines) evolver.console.writeLine(line);

    std::vector<std::string> errors = settingsErrors(evolver);
    // The program's own single run must not take over a directory of islands.
    if (evolver.island.session == nullptr) {
        const std::string islands = islandsHeldMessage(evolver.workDir);
        if (!islands.empty()) errors.push_back(islands);
    }
    if (!errors.empty()) {
        endOnConfigurationErrors(evolver.console, errors);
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
