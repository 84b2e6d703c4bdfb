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
#include "platform/random_source.h"
#include "report/progress_log.h"
#include "soup/soup.h"
#include "warrior/instruction.h"
#include "warrior/optimizer_constants.h"
#include "warrior/vocabulary.h"

namespace tessaro {

class Console;

struct Evolver {
    Evolver(Console& console_, std::uint64_t seed, std::string workDir_ = ".")
        : workDir(std::move(workDir_)), warriorMasks(::tessaro::warriorMasks()), random(seed), console(console_) {}

    Evolver(const Evolver&) = delete;
    Evolver& operator=(const Evolver&) = delete;

    // Directory of Tessaro.ini and of every file of the run; "." for the program, a temporary
    // directory in tests. Paths are joined to it with the path separator.
    std::string workDir;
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
};

}  // namespace tessaro
