// What the status page is made from: the settings in force, the ranked hill, the run's counters,
// the soup and the random source of the soup warrior pick, and the working directory.
#pragma once

#include <cstdint>
#include <string>

namespace tessaro {

class RandomSource;
struct Hill;
struct Settings;
struct Soup;

struct StatusPageInput {
    const Settings* settings = nullptr;
    const Hill* hill = nullptr;
    // The name of the warrior admitted in this hill cycle; its row is highlighted.
    std::string newWarriorName;
    std::int32_t speciesNumber = 0;
    std::int32_t totalEvolutionCycles = 0;
    float scoreDivisor = 0.0f;
    float topScore = 0.0f;
    // The soup of the run; without one the map and the soup warrior panel are not shown.
    const Soup* soup = nullptr;
    // Draws the soup warrior of the page; needed only when the map is shown.
    RandomSource* random = nullptr;
    // Directory of topscore.red and the page, and of the templates unless templateDir is given.
    std::string workDir = ".";
    // Directory whose files/ holds header.ini and footer.ini; workDir when empty.
    std::string templateDir;
};

}  // namespace tessaro
