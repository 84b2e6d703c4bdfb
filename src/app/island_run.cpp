// The island's run: directory, lock, console and a whole evolver run there, then the end of
// the islands' traffic.
#include "app/island_run.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "app/cycle_driver.h"
#include "app/evolver.h"
#include "app/island_stages.h"
#include "app/run_directory.h"
#include "app/startup.h"
#include "islands/core_share.h"
#include "islands/island_console.h"
#include "islands/island_session.h"
#include "islands/overview_page.h"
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

// Makes island-K and enters it; the message on failure, empty when it worked.
std::string enterIslandDirectory(int island) {
    const std::string directory = islandDirectoryName(island);
    if (!directoryExists(directory) && !makeDirectory(directory) && !directoryExists(directory)) {
        return "Cannot make the directory " + directory + ": " + std::strerror(errno);
    }
    if (::chdir(directory.c_str()) != 0) return "Cannot enter the directory " + directory + ": " + std::strerror(errno);
    return {};
}

}  // namespace

int runIsland(IslandSession& session) {
    TerminalConsole terminal;
    IslandConsole console(terminal, session);
    // Without Tessaro.ini there is no run to split into islands: start-up only says so.
    const bool hasSettings = fileExists(std::string(settingsFileName));
    session.start(session.isFirst() ? [&console](std::string_view line) { console.show(line); }
                                    : std::function<void(std::string_view)>(),
                  session.isFirst() && hasSettings ? currentDirectory() : std::string());

    int status = 1;
    bool ran = false;
    std::string why = hasSettings ? enterIslandDirectory(session.island()) : std::string();
    std::unique_ptr<DirectoryLock> lock;
    if (why.empty() && hasSettings) lock = holdRunDirectory(why);
    if (!why.empty()) {
        console.writeError(why);
    } else {
        // Islands started at the same moment must not share a seed.
        const std::uint64_t seed =
            RandomSource::clockSeed() + static_cast<std::uint64_t>(session.island()) * 0x9E3779B97F4A7C15ULL;
        Evolver evolver(console, seed);
        if (hasSettings) evolver.settingsDir = "..";
        evolver.island.session = &session;
        evolver.island.coreShare = coreShare(widenToLauncherCores(), session.islandsOnMachine());
        if (startUp(evolver)) {
            ran = true;
            status = runCycleDriver(evolver) ? 0 : 1;
        }
    }
    if (!ran) islandEndedEarly(session, console);
    session.close();
    return status;
}

}  // namespace tessaro
