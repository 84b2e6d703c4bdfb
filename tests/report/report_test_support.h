// Helpers of the report tests: the temporary working directory (never entered) and a stand-in
// simulator scripted by file name.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "battle/battle_runner.h"
#include "platform/random_source.h"
#include "settings/settings.h"
#include "soup/soup.h"
#include "support/temp_dir.h"

namespace tessaro::testing {

using TempWorkDir = testsupport::TempDir;

// Answers each fight with the line scripted for its second file (empty: a failed run), from
// permutedScript for a fight over permuted positions (-P) and from script for any other, and
// records every argument vector in the order the fights were started.
class ScriptedBenchRunner : public BattleRunner {
public:
    RunOutput run(const std::vector<std::string>& arguments, KnownFiles) override {
        const std::lock_guard<std::mutex> guard(lock);
        seen.push_back(arguments);
        const bool permuted = std::find(arguments.begin(), arguments.end(), "-P") != arguments.end();
        const std::map<std::string, std::string>& table = permuted ? permutedScript : script;
        const auto found = table.find(arguments.back());
        return {found == table.end() ? "" : found->second, {}};
    }
    // The fights seen that played permuted positions.
    std::size_t permutedFights() {
        const std::lock_guard<std::mutex> guard(lock);
        return static_cast<std::size_t>(std::count_if(seen.begin(), seen.end(), [](const auto& arguments) {
            return std::find(arguments.begin(), arguments.end(), "-P") != arguments.end();
        }));
    }
    std::mutex lock;
    std::map<std::string, std::string> script;
    std::map<std::string, std::string> permutedScript;
    std::vector<std::vector<std::string>> seen;
};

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
