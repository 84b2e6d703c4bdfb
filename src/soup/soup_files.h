// The soup on disk and the seeding of a cell: loading at start-up from the directory "soup" or
// "species", saving every occupied cell into "soup" when the run is stopped, and seeding a newcomer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/random_source.h"
#include "warrior/instruction.h"

namespace tessaro {

class Console;
struct Settings;
struct Soup;

inline constexpr std::string_view soupDirectoryName = "soup";

// What loading and saving work on; paths are taken inside workDir.
struct SoupFilesContext {
    const Settings& settings;
    Soup& soup;
    RandomSource& random;
    Console& console;
    std::string workDir;
};

// When ((all bits when saveSoupMode is 1, else 0) | hillSave) & mutation is not 0: reads every
// "*.red" file of "soup" (saveSoupMode 1) or "species" into the cell its name gives (a random cell
// when the name gives none in range), with "(loading soup from <dir> directory)" before the first
// and "(soup loaded)" after the last when that one held instruction lines.
void loadSoup(SoupFilesContext& context);

// When saveSoupMode & mutation is not 0: prints "(saving soup)" and replaces soup/N.red for every
// occupied cell N in ascending order, creating the directory when it is missing.
void saveSoup(SoupFilesContext& context);

// When enableSeed is not 0, a random cell takes the candidate's instructions, origin and generation.
void seedFromCandidate(const Settings& settings, Soup& soup, const Warrior& candidate, RandomSource& random);

}  // namespace tessaro
