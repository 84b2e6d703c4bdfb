// Re-insertion: now and then, after a candidate's battle, a hill warrior, the top-score warrior or an
// archived species is read into a random soup cell, so that successful warriors flow back into the soup.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/random_source.h"

namespace tessaro {

class Console;
struct Hill;
struct Settings;
struct Soup;

// What re-insertion reads: the settings (reInsMode and its switches), the hill of the current hill
// cycle, the run's topScore and speciesNumber; paths are taken inside workDir.
struct ReinsertionContext {
    const Settings& settings;
    Soup& soup;
    const Hill& hill;
    RandomSource& random;
    Console& console;
    std::string workDir;
    float topScore = 0.0f;
    std::int32_t speciesNumber = 0;
};

// When reInsMode > 0, mutation is on and a draw is below reInsChance: a target cell and an unfrozen
// hill slot other than the last are drawn; mode 2 takes the best unfrozen slot, mode 3 (with
// enableBench) climbs the bench scores, mode 4 (with enableBench) takes topscore.red, mode 5 (with
// hillSave) tries species files; modes 3 to 5 without their switch act as mode 1. The file found is
// announced with "Copying <file> to soup position <cell>" and read into the cell.
void reinsertWarrior(ReinsertionContext& context);

}  // namespace tessaro
