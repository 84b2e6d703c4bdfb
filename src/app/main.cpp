// tessaro: the evolver's program entry. Without arguments it starts the run in the working
// directory; --help (or -h) prints a short usage with where the README is, --version the version line.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/cycle_driver.h"
#include "app/evolver.h"
#include "app/island_run.h"
#include "app/run_directory.h"
#include "app/startup.h"
#include "islands/mpi_world.h"
#include "islands/launcher.h"
#include "platform/directory_lock.h"
#include "platform/files.h"
#include "platform/random_source.h"
#include "platform/terminal_console.h"
#include "settings/settings.h"

#ifndef TESSARO_VERSION
#define TESSARO_VERSION "unknown"
#endif

namespace {

constexpr std::string_view usage =
    "usage: tessaro [--help | -h | --version]\n"
    "\n"
    "Evolves Core War warriors in the current working directory. Everything is configured\n"
    "by the file Tessaro.ini there; the hill, the state files and the status page index.htm\n"
    "are kept there too. Press q to stop the run at the next safe point.\n";

void print(std::FILE* stream, std::string_view text) { std::fwrite(text.data(), 1, text.size(), stream); }

// Where a user finds the README and the example working directories: beside an installed program
// in PREFIX/share, otherwise in the source tree this program was built from (when it is still there).
std::string whereToRead() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path share = program.parent_path().parent_path() / "share";
        if (std::filesystem::is_directory(share / "tessaro" / "examples", error)) {
            return "README: " + (share / "doc" / "tessaro" / "README.md").string() +
                   "\nExample working directories (copy one to begin): " + (share / "tessaro" / "examples").string() +
                   "\n";
        }
    }
#ifdef TESSARO_SOURCE_DIR
    const std::filesystem::path source = TESSARO_SOURCE_DIR;
    if (std::filesystem::is_directory(source / "examples", error)) {
        return "README: " + (source / "README.md").string() +
               "\nExample working directories (copy one to begin): " + (source / "examples").string() + "\n";
    }
#endif
    return "README: README.md at the top of Tessaro's source tree\n"
           "Example working directories (copy one to begin): examples/ there\n";
}

// Names what was wrong with the arguments, then the usage; the status of a bad command line.
int badArguments(const std::string& why) {
    print(stderr, "tessaro: " + why + "\n");
    print(stderr, usage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        for (int i = 1; i < argc; ++i) {
            const std::string_view argument = argv[i];
            if (argument != "--help" && argument != "-h" && argument != "--version")
                return badArguments("unknown argument '" + std::string(argument) + "'");
        }
        if (argc > 2) return badArguments("takes one argument at most");
        const std::string_view argument = argv[1];
        if (argument == "--version") {
            print(stdout, "tessaro " TESSARO_VERSION "\n");
            return 0;
        }
        print(stdout, usage);
        print(stdout, "\n" + whereToRead());
        return 0;
    }

    // Under an MPI launcher with several processes, each one runs islands of the run.
    if (std::unique_ptr<tessaro::MpiWorld> world = tessaro::MpiWorld::join(&argc, &argv)) {
        return tessaro::runIslandsOverMpi(*world);
    }
    if (!tessaro::islandsBuiltIn() && tessaro::launcherProcessCount() > 1) {
        print(stderr, "tessaro was built without MPI: every process an MPI launcher starts is a plain run of its own\n");
    }

    tessaro::TerminalConsole console;
    if (const int islands = tessaro::requestedIslands(); islands != 1) {
        return tessaro::runIslandsInProcess(console, islands);
    }
    // Held until the program ends: a second evolver in this directory would overwrite the hill.
    // A directory without settings holds no run and gets no lock file; start-up then only says so.
    std::unique_ptr<tessaro::DirectoryLock> lock;
    if (tessaro::fileExists(std::string(tessaro::settingsFileName))) {
        std::string why;
        lock = tessaro::holdRunDirectory(".", why);
        if (!lock) {
            console.writeError(why);
            return 1;
        }
    }
    tessaro::Evolver evolver(console, tessaro::RandomSource::clockSeed());
    if (!tessaro::startUp(evolver)) return 1;
    return tessaro::runCycleDriver(evolver) ? 0 : 1;
}
