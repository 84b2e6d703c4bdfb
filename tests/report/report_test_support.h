// Helpers of the report tests: the temporary working directory (never entered) and the key of a
// bench fight for the stand-in simulator.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/random_source.h"
#include "settings/settings.h"
#include "soup/soup.h"
#include "support/scripted_runner.h"
#include "support/temp_dir.h"

namespace tessaro::testing {

using TempWorkDir = testsupport::TempDir;

inline bool isPermuted(const testsupport::Arguments& arguments) {
    return std::find(arguments.begin(), arguments.end(), "-P") != arguments.end();
}

// The key of a bench fight in the stand-in simulator's table: its second file, after "-P " for a
// fight over permuted positions (-P).
inline std::string benchFightKey(const testsupport::Arguments& arguments) {
    return (isPermuted(arguments) ? "-P " : "") + arguments.back();
}

// The fights the runner has seen that played permuted positions.
inline std::size_t permutedFights(const testsupport::ScriptedRunner& runner) {
    return static_cast<std::size_t>(std::count_if(runner.seen.begin(), runner.seen.end(), isPermuted));
}

// Ten cells (as the settings make them) in rows of three; cell 2 holds a warrior of five lines,
// mov.i $0, @1 / seq.i #-1, <4 / three times dat.f $0, $0, whose colour is 704F25 at core 80.
inline Soup soupOfTen(const Settings& settings) {
    Soup soup = createSoup(settings);
    soup.rowWidth = 3;
    Warrior& cell = soup.cell(2);
    cell.at(1) = {2, 1, 0, 2, 1};
    cell.at(2) = {5, 3, -1, 4, 4};
    for (int k = 3; k <= 5; ++k) cell.at(k) = {10, 1, 0, 1, 0};
    cell.origin = "Soup 6 & <7>";
    cell.generation = 3;
    return soup;
}

// A seed whose first draw picks the given cell among soupSize, as the page draws its soup warrior.
inline std::uint64_t seedPicking(int cell, int soupSize) {
    for (std::uint64_t seed = 1;; ++seed) {
        RandomSource random(seed);
        if (static_cast<int>(std::floor(random.uniform() * soupSize)) + 1 == cell) return seed;
    }
}

}  // namespace tessaro::testing
