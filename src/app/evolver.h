// The Evolver: the one context of a run, created by start-up and passed by reference to every stage.
// It holds the settings, the run-wide counters, the candidate buffer, the vocabulary ranges, the random source,
// the console, the hill, the simulator command prefixes and the battle runner.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/run_state.h"
#include "app/soup_checkpoint.h"
#include "settings/near_miss.h"
#include "settings/settings.h"
#include "app/state_files.h"
#include "construct/construction_state.h"
#include "battle/battle_command.h"
#include "battle/battle_runner.h"
#include "hill/hill_store.h"
#include "islands/island_session.h"
#include "platform/random_source.h"
#include "report/progress_log.h"
#include "soup/soup.h"
#include "warrior/instruction.h"
#include "warrior/optimizer_constants.h"
#include "warrior/vocabulary.h"

namespace tessaro {

class Console;

// An island's part of the run: its session and what it has passed on so far.
struct IslandLink {
    IslandSession* session = nullptr;
    // threads 0 means this many fights at once (the island's share of its machine's cores).
    int coreShare = 0;
    std::int32_t admissionsSinceMigration = 0;
    // Migrants taken as candidates, and those admitted, since the island started.
    std::int64_t migrantsFought = 0;
    std::int64_t migrantsAdmitted = 0;
    // The candidate of this evolution cycle is a migrant.
    bool candidateIsMigrant = false;
    // Progress rows and the top score already sent to island 1.
    std::size_t reportedRows = 0;
    float reportedTopScore = 0.0f;
    // Lines about the run as a whole, which island 1 prints after the opening lines.
    std::vector<std::string> startLines;
};

struct Evolver {
    Evolver(Console& console_, std::uint64_t seed, std::string workDir_ = ".")
        : workDir(std::move(workDir_)),
          settingsDir(workDir),
          warriorMasks(::tessaro::warriorMasks()),
          random(seed),
          console(console_) {}

    Evolver(const Evolver&) = delete;
    Evolver& operator=(const Evolver&) = delete;

    // Directory of Tessaro.ini and of every file of the run; "." for the program, a temporary
    // directory in tests. Paths are joined to it with the path separator.
    std::string workDir;
    // Directory of Tessaro.ini, of the templates in files/, of optimi.ini and of a relative bench
    // directory, as seen from workDir: workDir itself for a plain run, the run's working
    // directory ("..") for an island.
    std::string settingsDir;
    Settings settings;
    // The lines of Tessaro.ini warned about as near misses of a label, so each is named once.
    NearMissWarnings settingsWarnings;
    RunState run;
    // File masks that find warriors in a directory (bench, species), fixed at construction.
    std::vector<std::string> warriorMasks;
    // The candidate buffer: evoLen instructions, sized once at start-up.
    Warrior candidate;
    // halfCore and the per-opcode value ranges, fixed at start-up.
    FieldRanges ranges;
    // The bytes of tmp.red as last written (nothing when that write failed): the candidate's fight
    // takes them from here instead of reading the file back.
    std::optional<std::string> candidateFileBytes;
    // The cycle's strategy and the step size of the bombing shapes.
    ConstructionState construction;
    // Optimizer mode's constants, kept from one read of optimi.ini to the next.
    OptimizerConstants optimizerConstants;
    // The run's single random source, seeded once.
    RandomSource random;
    Console& console;
    // The hill, reloaded at the start of every hill cycle.
    Hill hill;
    // The soup, created at the start of the run (empty until then).
    Soup soup;
    // When the soup was last saved during the run, and what was saved.
    SoupCheckpoint soupCheckpoint;
    // The simulator command prefixes of the current hill cycle.
    CommandPrefixes commands;
    // Carries out every fight; made from marsCommand when the driver starts unless a test set one.
    std::unique_ptr<BattleRunner> runner;
    // The run's progress.csv and the minute of benchmarks still being gathered.
    ProgressLog progress;
    // When the run is one island of several (nothing for a plain run).
    IslandLink island;
};

}  // namespace tessaro
