// Islands of a run: the settings read once per process, the islands' directories, locks, consoles
// and threads, a whole evolver run in each, and the end of the traffic between them.
#include "app/island_run.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/cycle_driver.h"
#include "app/evolver.h"
#include "app/island_stages.h"
#include "app/run_directory.h"
#include "app/startup.h"
#include "app/state_files.h"
#include "islands/core_share.h"
#include "islands/island_console.h"
#include "islands/island_count.h"
#include "islands/island_hub.h"
#include "islands/island_session.h"
#include "islands/mpi_world.h"
#include "islands/overview_page.h"
#include "platform/cores.h"
#include "platform/files.h"
#include "platform/random_source.h"
#include "platform/terminal_console.h"
#include "settings/settings.h"

namespace tessaro {

namespace {

std::string currentDirectory() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string(".");
}

std::string machineName() {
    char buffer[256] = {};
    if (::gethostname(buffer, sizeof buffer - 1) != 0) return "localhost";
    return buffer;
}

// A console that keeps the lines written to it, for the settings read before any island runs.
class KeptLines : public Console {
public:
    void writeLine(std::string_view text) override { lines.emplace_back(text); }
    std::optional<char> pollKey() override { return std::nullopt; }
    void waitKey() override {}
    std::vector<std::string> lines;
};

// The settings as this process reads them before its islands start: the near-miss warnings and
// the configuration errors are said once for the process, not once per island.
struct SettingsProbe {
    Settings settings;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
};

SettingsProbe probeSettings(const std::string& runDir, const std::string& lockProblem) {
    KeptLines lines;
    Evolver probe(lines, 0, joinPath(runDir, islandDirectoryName(1)));
    probe.settingsDir = runDir;
    SettingsProbe result;
    if (!lockProblem.empty()) result.errors.push_back(lockProblem);
    for (std::string& error : settingsErrors(probe)) result.errors.push_back(std::move(error));
    if (fileExists(joinPath(runDir, std::string(settingsFileName)))) {
        const std::string single = singleRunHeldMessage(runDir);
        if (!single.empty()) result.errors.push_back(single);
    }
    result.settings = probe.settings;
    result.warnings = std::move(lines.lines);
    return result;
}

// One island to its end in runDir/island-K; its exit status.
int runIsland(IslandSession& session, IslandConsole& console, const std::string& runDir, int coreShare,
              std::vector<std::string> startLines) {
    const std::string workDir = joinPath(runDir, islandDirectoryName(session.island()));
    std::string why;
    if (!directoryExists(workDir) && !makeDirectory(workDir) && !directoryExists(workDir)) {
        why = "Cannot make the directory " + workDir + ": " + std::strerror(errno);
    }
    std::unique_ptr<DirectoryLock> lock;
    if (why.empty()) lock = holdRunDirectory(workDir, why);
    if (!why.empty()) {
        console.writeError(why);
        islandEndedEarly(session, console);
        return 1;
    }
    // Islands started at the same moment must not share a seed.
    const std::uint64_t seed =
        RandomSource::clockSeed() + static_cast<std::uint64_t>(session.island()) * 0x9E3779B97F4A7C15ULL;
    Evolver evolver(console, seed, workDir);
    evolver.settingsDir = runDir;
    evolver.island.session = &session;
    evolver.island.coreShare = coreShare;
    evolver.island.startLines = std::move(startLines);
    if (!startUp(evolver)) {
        islandEndedEarly(session, console);
        return 1;
    }
    return runCycleDriver(evolver) ? 0 : 1;
}

// Every island of this process, each on its own thread, then the end of the traffic. usableCores
// are the cores this process's islands share; island 1 prints startLines after its opening lines.
int runLocalIslands(IslandHub& hub, Console& terminal, const std::string& runDir, const SettingsProbe& probe,
                    int usableCores, const std::vector<std::string>& startLines) {
    std::vector<std::unique_ptr<IslandSession>> sessions;
    std::vector<std::unique_ptr<IslandConsole>> consoles;
    for (int k = 0; k < hub.localIslands(); ++k) {
        sessions.push_back(std::make_unique<IslandSession>(hub, hub.firstIsland() + k));
        consoles.push_back(std::make_unique<IslandConsole>(terminal, *sessions.back()));
    }
    IslandConsole& firstConsole = *consoles.front();
    if (hub.holdsIslandOne()) {
        // A start refused for its settings or its directory leaves the directory's pages as they were.
        hub.start([&firstConsole](std::string_view line) { firstConsole.show(line); },
                  probe.errors.empty() ? runDir : std::string(), runDir);
    } else {
        hub.start({}, std::string(), std::string());
    }

    int status = 0;
    if (!probe.errors.empty()) {
        firstConsole.writeLine(startMessage);
        firstConsole.writeLine(patienceMessage);
        for (const std::string& warning : probe.warnings) firstConsole.writeLine(warning);
        endOnConfigurationErrors(firstConsole, probe.errors);
        // Island 1 waits for every other island's last report, so it ends last.
        for (std::size_t k = sessions.size(); k-- > 0;) islandEndedEarly(*sessions[k], *consoles[k]);
        status = 1;
    } else {
        const int share = coreShare(usableCores, hub.islandsOnMachine());
        std::vector<int> statuses(sessions.size(), 1);
        std::vector<std::thread> threads;
        for (std::size_t k = 0; k < sessions.size(); ++k) {
            threads.emplace_back([&, k] {
                statuses[k] = runIsland(*sessions[k], *consoles[k], runDir, share,
                                        k == 0 ? startLines : std::vector<std::string>());
            });
        }
        for (std::thread& thread : threads) thread.join();
        status = *std::max_element(statuses.begin(), statuses.end());
    }
    hub.close();
    return status;
}

std::string islandRange(int islands) {
    return islands == 1 ? "island-1" : "island-1 to island-" + std::to_string(islands);
}

}  // namespace

int requestedIslands() {
    const SettingsFile file = readSettingsFile(".");
    if (!file.text) return 1;
    Settings settings;
    loadSettingsText(settings, *file.text, ".", warriorMasks());
    return settings.islands >= 0 && settings.islands <= maxIslands ? settings.islands : 1;
}

int runIslandsInProcess(Console& terminal, int requested) {
    const std::string runDir = currentDirectory();
    std::string lockProblem;
    const std::unique_ptr<DirectoryLock> lock = holdRunDirectory(runDir, lockProblem);
    const SettingsProbe probe = probeSettings(runDir, lockProblem);
    const int usable = usableCores();
    int islands = islandsForSetting(requested, probe.settings.threads, usable);
    std::vector<std::string> startLines;
    // A run keeps the islands of its first start, whatever the cores are now.
    if (const int onDisk = islandsOnDisk(runDir); onDisk > 0) {
        if (onDisk != islands) {
            startLines.push_back("This run goes on with the " + std::to_string(onDisk) + " islands of its first start (" +
                                 islandRange(onDisk) + "); 'islands    :" + std::to_string(requested) +
                                 "' would give " + std::to_string(islands) +
                                 " here, which a run started in a new directory gets");
        }
        islands = onDisk;
    }
    startLines.push_back((islands == 1 ? std::string("1 island runs") : std::to_string(islands) + " islands run") +
                         " in " + islandRange(islands) + "; index.htm here shows them all");
    IslandHub hub(islands, machineName());
    return runLocalIslands(hub, terminal, runDir, probe, usable, startLines);
}

int runIslandsOverMpi(MpiWorld& world) {
    TerminalConsole terminal;
    const std::string runDir = currentDirectory();
    std::string lockProblem;
    std::unique_ptr<DirectoryLock> lock;
    // Process 0 writes the overview here and holds the directory against a second run.
    if (world.process() == 0 && fileExists(std::string(settingsFileName))) lock = holdRunDirectory(runDir, lockProblem);
    const SettingsProbe probe = probeSettings(runDir, lockProblem);
    // A launcher that binds each process to a core or two must not shrink the islands.
    const int usable = widenToLauncherCores();
    const int processCores = std::max(1, usable / std::max(1, world.processesOnMachine()));
    const int own = probe.errors.empty() ? islandsForSetting(probe.settings.islands, probe.settings.threads, processCores) : 1;
    const MpiWorld::Counts counts = world.gatherCounts(own);
    IslandHub hub(world, counts);
    return runLocalIslands(hub, terminal, runDir, probe, usable, {});
}

}  // namespace tessaro
